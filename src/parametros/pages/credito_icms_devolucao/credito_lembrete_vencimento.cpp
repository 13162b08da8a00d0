/*
 * Builds the "Lembrete Vencimento" sub-page on a grid: the notify check box across row 0, the hour
 * edit on row 1 and the auto-text coded field on row 2. That field's exit is handled by
 * SaidaAutoTextoTitulo, set on the bound field.
 */
#include "parametros/pages/credito_icms_devolucao/credito_lembrete_vencimento.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/message_box.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Both the description look-up and the search are limited to auto texts of notification process 1,
// so a code of another process is not found. The Personalizada exit needs SaidaPersonalizada set
// on the bound field.
const CampoCodificado kAutoTextoTitulo{
    .coluna = "ID_AUTO_TEXTO",
    .edit = "edtAutoTextoTitulo",
    .botao = "btnAutoTextoTitulo",
    .colunaDescricao = "DESC_AUTO_TEXTO_TITULO",
    .fonte = {.tabela = "KORVA.AUTO_TEXTO",
              .colunaDescricao = "NOME",
              .colunaChave = "ID_AUTO_TEXTO",
              .condicao = "ID_PROCESSO_NOTIFICACAO = 1"},
    .textoPesquisa =
        "SELECT /*PRG#4512*/ ID_AUTO_TEXTO \"Código\", NOME \"Descrição\", ASSUNTO "
        "\"Assunto\" FROM KORVA.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = 1 ORDER "
        "BY ID_AUTO_TEXTO",
    .saida = SaidaCodigo::Personalizada,
    .f3SoHabilitado = true};

const CaixaMarcar kNotificar{
    .coluna = "NOTIFICAR_TITULO_VENCENDO",
    .nome = "chkJob",
    .legenda = "Notificar Automaticamente Clientes com Títulos Vencendo no Dia"};

}  // namespace

void SaidaAutoTextoTitulo(CampoCodificadoLigado& campo) {
    const db::Field* codigo = campo.Codigo()->Field();
    // A missing field, a null value or a code that AsFloat reads as 0 counts as empty and only
    // clears the description.
    if (!codigo || codigo->IsNull() || codigo->AsFloat() == 0) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    const auto nome = campo.Procura("NOME");
    // A code with no matching NOME clears the description, shows a warning, puts focus back on the
    // code and calls db::Abort.
    if (!nome) {
        campo.EscreveDescricao(std::nullopt);
        framework::MensagemAviso(
            QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    campo.EscreveDescricao(nome);
}

void MontaLembreteVencimento(QWidget& subPagina, RegistroDetalhe& registro,
                             std::vector<CampoCodificadoLigado*>& campos) {
    auto* grade = new QGridLayout(&subPagina);
    // Spans four columns so the long caption does not widen column 0.
    grade->addWidget(CriaCaixaMarcar(kNotificar, registro.FonteRegistro(), &subPagina), 0, 0, 1, 4);

    auto* hora = new framework::DBEdit(&subPagina);
    hora->setObjectName(QStringLiteral("edtHoraLembreteTitulo"));
    // Only the name and width are set here; the label's buddy lets its mnemonic reach the edit.
    hora->setMaximumWidth(60);
    QLabel* rotuloHora = CriaRotulo("Horário Notificaçao", &subPagina);
    rotuloHora->setBuddy(hora);
    grade->addWidget(rotuloHora, 1, 0);
    grade->addWidget(hora, 1, 1);

    auto* autoTexto = new CampoCodificadoLigado(kAutoTextoTitulo, registro, &subPagina);
    // Set before the field is added to campos, as its Personalizada exit calls this function.
    autoTexto->SaidaPersonalizada = SaidaAutoTextoTitulo;
    campos.push_back(autoTexto);
    PoeCampoCodificado(*grade, 2, "Auto Texto", *autoTexto);
    autoTexto->Descricao()->setMinimumWidth(320);
    // Column 4 and row 3 take the spare space, keeping the controls at the top left.
    grade->setColumnStretch(4, 1);
    grade->setRowStretch(3, 1);
}

}  // namespace korva::parametros
