# Where `cmake --install` puts the programs and their data, as Debian expects them, and the
# .deb that CPack builds from the same rules.
#   bin/korva-host, bin/korva-sql
#   lib/<multi-arch>/korva/libkorva_parametros.so   (a plug-in the host loads, not a shared library
#                                            for others to link: no soname, no dev files)
#   share/doc/korva/                       (README, architecture, copyright)
install(TARGETS korva-host korva-sql RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
                                     COMPONENT korva)
install(TARGETS korva_parametros LIBRARY DESTINATION ${KORVA_MODULE_INSTALL_DIR}
                                 COMPONENT korva)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md
              ${CMAKE_SOURCE_DIR}/cmake/copyright
        DESTINATION ${KORVA_DOC_INSTALL_DIR} COMPONENT korva)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korva)
set(CPACK_PACKAGE_VENDOR "Korva")
set(CPACK_PACKAGE_CONTACT "Korva <suporte@korva.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Parâmetros Módulo de Vendas: o módulo, o programa hospedeiro e o korva-sql")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korva.invalid/")
# The libraries the programs link come out of dpkg-shlibdeps as Debian package names
# (libqt6widgets6, libsqlite3-0, libsodium23, libpq5 …); what they only load at run time is
# named here: Qt's platform plug-ins (on Debian 12 the X11 and offscreen ones ship in
# libqt6gui6, the others in qt6-qpa-plugins) and Qt's Brazilian Portuguese texts. The texts are
# a dependency, not a recommendation: `dpkg -i` leaves recommendations out, and without them
# the module's boxes and choosers would show English buttons among its Portuguese screens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
include(CPack)
