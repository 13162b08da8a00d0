#pragma once

// The demo ERP database of one test, on the engine the program runs on (motor_teste.h). The
// demo is created once per program; each test gets a copy of its own: the embedded file in
// the test's folder, or on the PostgreSQL cluster a database cloned from the program's
// (CREATE DATABASE … TEMPLATE), dropped when the copy goes. Either way the test's folder
// holds the users file and the installation setting with the role password of that demo.

#include <filesystem>
#include <string>

namespace korva::testsupport {

class DemoTeste {
  public:
    explicit DemoTeste(const std::filesystem::path& pasta);
    ~DemoTeste();
    DemoTeste(const DemoTeste&) = delete;
    DemoTeste& operator=(const DemoTeste&) = delete;

    // The file, or postgresql://HOST:PORT/DATABASE: a connection's database or SERVER NAME.
    const std::string& banco() const { return banco_; }
    // "USER=PASSWORD" lines (pasta/demo.db.users).
    const std::string& usuarios() const { return usuarios_; }
    // The installation setting of the demo (pasta/instalacao.conf): point
    // KORVA_INSTALL_SETTINGS at it.
    const std::filesystem::path& instalacao() const { return instalacao_; }

  private:
    std::string banco_;
    std::string usuarios_;
    std::filesystem::path instalacao_;
    std::string bancoServidor_;  // the database on the server, empty for the embedded engine
};

// The driver for the copies' databases (registered): KORVA_POSTGRES on the server, else the
// embedded one.
std::string driverDoTeste();

}  // namespace korva::testsupport
