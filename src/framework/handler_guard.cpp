/*
 * Wraps an event handler. A SilentAbort is swallowed; any other std::exception shows its what()
 * text in an error box. Both cases return false.
 */
#include "framework/handler_guard.h"

#include <exception>

#include "db/abort.h"
#include "framework/message_box.h"

namespace korva::framework {

bool RunHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const db::SilentAbort&) {
    } catch (const std::exception& error) {
        MensagemErro(QString::fromUtf8(error.what()));
    }
    return false;
}

}  // namespace korva::framework
