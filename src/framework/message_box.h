#pragma once

// The module's kinds of message box: error, warning, information, plain message (no icon)
// and confirmation.
// Texts go out exactly as the callers give them; the caption is the module's unless the
// caller names another one (such as "Atenção").

#include <QMessageBox>
#include <QString>
#include <string>

namespace korva::framework {

inline const QString kTituloModulo = QStringLiteral("Parâmetros Módulo de Vendas");

// Told to a user without the alter right who asked to change something.
inline constexpr const char* kSemPermissaoAlterar = "Usuário sem permissão para alterar registros.";

enum class BotoesConfirmacao { SimNao, SimNaoCancelar };

void MensagemErro(const QString& texto, const QString& titulo = {});
void MensagemAviso(const QString& texto, const QString& titulo = {});
void MensagemInformacao(const QString& texto, const QString& titulo = {});
void MensagemSimples(const QString& texto, const QString& titulo = {});
// Returns the button the user pressed; only QMessageBox::Yes means "go on".
QMessageBox::StandardButton Confirma(const QString& texto,
                                     BotoesConfirmacao botoes = BotoesConfirmacao::SimNao,
                                     const QString& titulo = {});

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace korva::framework
