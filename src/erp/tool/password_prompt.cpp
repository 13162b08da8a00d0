/*
 * Gets a user's password from KORVA_PASSWORD, or else reads one line from the terminal with echo
 * turned off and then restored. When neither source is available it returns nullopt.
 */
#include "erp/tool/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace korva::erp::tool {

std::optional<std::string> userPassword(const std::string& user) {
    if (const char* fromEnv = std::getenv("KORVA_PASSWORD")) return std::string(fromEnv);
    if (!::isatty(STDIN_FILENO)) return std::nullopt;

    std::cerr << "Senha de " << user << ": " << std::flush;
    termios saved{};
    // When the terminal settings cannot be read, the line is still read, but it is echoed.
    const bool canHide = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    std::string password;
    std::getline(std::cin, password);
    if (canHide) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << '\n';
    return password;
}

}  // namespace korva::erp::tool
