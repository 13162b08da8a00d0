/*
 * Binds a coded field: a code edit tied to a record column, a lookup button, and a read-only
 * display of the code's description. The constructor creates all three controls under the given
 * parent, binds the edits to the RegistroDetalhe's source, and wires the edit's exit, the button
 * and F3. Saida dispatches on the instance's SaidaCodigo variant. The variants share Procura,
 * which reads a column of the source table for the record's code, descreve and EscreveDescricao to
 * set the description and kept key, and recusa to warn, clear, refocus and call db::Abort. The
 * instance is held by reference, so it must outlive the binder.
 */
#include "parametros/patterns/campo_codificado.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_edit.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

QString texto(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// An empty descricao name is derived from the edit's name, for example "edCliente" gives
// "edCliente_Descricao".
QString nomeDescricao(const CampoCodificado& instancia) {
    if (*instancia.descricao) return texto(instancia.descricao);
    return texto(instancia.edit) + QStringLiteral("_Descricao");
}

}  // namespace

CampoCodificadoLigado::CampoCodificadoLigado(const CampoCodificado& instancia,
                                             RegistroDetalhe& registro, QWidget* parent)
    : QObject(parent), instancia_(instancia), registro_(registro) {
    setObjectName(texto(instancia.edit) + QStringLiteral("_Campo"));

    codigo_ = new framework::DBEdit(parent);
    codigo_->setObjectName(texto(instancia.edit));
    codigo_->SetDataSource(&registro.FonteRegistro());
    codigo_->SetDataField(instancia.coluna);
    // Leaving the code edit runs the exit rule of the instance's variant.
    codigo_->OnExit = [this](QWidget*) { Saida(); };
    // The filter watches the code edit for F3.
    codigo_->installEventFilter(this);

    botao_ = new QToolButton(parent);
    botao_->setObjectName(texto(instancia.botao));
    botao_->setText(QStringLiteral("..."));
    botao_->setToolTip(QStringLiteral("Pesquisar (F3)"));
    // The button takes no focus, so clicking it does not pull focus out of the code edit.
    botao_->setFocusPolicy(Qt::NoFocus);
    connect(botao_, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { BotaoClick(); }); });

    // The description is shown, never typed: the exit rule fills it.
    descricao_ = new framework::DBEdit(parent);
    descricao_->setObjectName(nomeDescricao(instancia));
    // Without a description column the display is the screen's own: the exit rule sets it.
    if (*instancia.colunaDescricao) {
        descricao_->SetDataSource(&registro.FonteRegistro());
        descricao_->SetDataField(instancia.colunaDescricao);
    }
    descricao_->setReadOnly(true);
    descricao_->setFocusPolicy(Qt::NoFocus);
    descricao_->setCorFundo(framework::CorFundo::FaceBotao);
}

std::string CampoCodificadoLigado::TextoPesquisa() const {
    std::string sql =
        TextoPesquisaPersonalizado ? TextoPesquisaPersonalizado() : instancia_.textoPesquisa;
    // The company is appended with no separator, so textoPesquisa has to end where the company
    // value belongs.
    if (instancia_.empresaNoTexto) sql += registro_.EmpresaEscolhidaTexto();
    return ComEmpresa(std::move(sql), registro_.EmpresaEscolhidaTexto());
}

std::string ComEmpresa(std::string texto, const std::string& empresa) {
    const std::string marca = kMarcaEmpresa;
    // Each search resumes after the inserted text. For example, "A=%CODIGO_EMPRESA% OR
    // B=%CODIGO_EMPRESA%" with "7" becomes "A=7 OR B=7".
    for (std::size_t at = texto.find(marca); at != std::string::npos;
         at = texto.find(marca, at + empresa.size())) {
        texto.replace(at, marca.size(), empresa);
    }
    return texto;
}

std::string CampoCodificadoLigado::CondicaoDaFonte(const std::optional<int>& empresa) const {
    return ComEmpresa(instancia_.fonte.condicao,
                      empresa ? std::to_string(*empresa) : registro_.EmpresaEscolhidaTexto());
}

void CampoCodificadoLigado::BotaoClick() {
    // Focusing first puts focus on the code edit when the lookup closes.
    codigo_->setFocus(Qt::OtherFocusReason);
    if (AntesDaPesquisa) AntesDaPesquisa();
    const db::Value escolhido = registro_.Pesquisa().Open(
        TextoPesquisa(), instancia_.colunaResultado, instancia_.colunaBusca, instancia_.comparacao,
        framework::pgWordSearch);
    // A null result means the lookup was cancelled, so the record and the display stay untouched.
    if (escolhido.isNull()) return;
    if (EscolhaPersonalizada) {
        EscolhaPersonalizada(escolhido);
        return;
    }
    // The exit rule runs straight after the write, so it validates and describes the chosen code.
    registro_.Escreve(instancia_.coluna, escolhido);
    Saida();
}

bool CampoCodificadoLigado::codigoNulo() const {
    return registro_.Registro().FieldByName(instancia_.coluna).IsNull();
}

bool CampoCodificadoLigado::editSemTexto() const {
    return codigo_->text().trimmed().isEmpty();
}

std::optional<std::string> CampoCodificadoLigado::Procura(const char* colunaResultado,
                                                          const char* condicao) const {
    const db::Field& codigo = registro_.Registro().FieldByName(instancia_.coluna);
    if (codigo.IsNull()) return std::nullopt;
    // The key's type follows chaveTexto, so a numeric column compares against a float and a
    // species code against its text.
    const db::Value chave =
        instancia_.chaveTexto ? db::Value(codigo.AsString()) : db::Value(codigo.AsFloat());
    std::string onde = instancia_.fonte.condicao;
    // The extra condition is ANDed with the source's own condition, which is parenthesised; when
    // the source has none, the extra condition stands alone.
    if (condicao && *condicao) onde = onde.empty() ? condicao : "(" + onde + ") AND " + condicao;
    // A typed code meets the list's company condition too.
    return module::RetornaCampo(instancia_.fonte.tabela, colunaResultado,
                                instancia_.fonte.colunaChave, chave,
                                ComEmpresa(std::move(onde), registro_.EmpresaEscolhidaTexto()));
}

bool CampoCodificadoLigado::zeroSemCodigo() const {
    const db::Field& codigo = registro_.Registro().FieldByName(instancia_.coluna);
    // A null code is never treated as zero, and the check holds only when zeroNenhum is set.
    return instancia_.zeroNenhum && !codigo.IsNull() && codigo.AsFloat() == 0;
}

void CampoCodificadoLigado::descreve(const std::optional<std::string>& descricao) const {
    EscreveDescricao(descricao);
    const ChaveGuardada& chave = instancia_.chaveGuardada;
    // Without a kept-key column only the description is written.
    if (!*chave.coluna) return;
    // The kept key is read only when a description was found; otherwise the column is written
    // null.
    const auto valor = descricao ? Procura(chave.colunaFonte) : std::nullopt;
    registro_.Escreve(chave.coluna, valor ? db::Value(*valor) : db::Value{});
}

void CampoCodificadoLigado::EscreveDescricao(const std::optional<std::string>& descricao) const {
    if (!*instancia_.colunaDescricao) {
        descricao_->setText(descricao ? QString::fromStdString(*descricao) : QString());
        return;
    }
    registro_.Escreve(instancia_.colunaDescricao, descricao ? db::Value(*descricao) : db::Value{});
}

void CampoCodificadoLigado::LimpaCodigo() const {
    registro_.Escreve(instancia_.coluna, db::Value{});
}

void CampoCodificadoLigado::recusa(void (*mensagem)(const QString&, const QString&),
                                   const QString& texto, bool limpaCodigo) {
    // Order matters here: message, then the optional clearing of the code, then clearing the
    // description and kept key, then refocus, then abort.
    mensagem(texto, QString());
    if (limpaCodigo) LimpaCodigo();
    descreve(std::nullopt);
    codigo_->setFocus(Qt::OtherFocusReason);
    db::Abort();
}

void CampoCodificadoLigado::Saida() {
    const QString mensagem = texto(instancia_.mensagem);
    switch (instancia_.saida) {
        case SaidaCodigo::Silenciosa:
            // A null code with descricaoSemCodigo set shows that text instead of looking anything
            // up.
            if (codigoNulo() && *instancia_.descricaoSemCodigo) {
                descreve(std::string(instancia_.descricaoSemCodigo));
                return;
            }
            descreve(Procura(instancia_.fonte.colunaDescricao));
            return;
        case SaidaCodigo::Protegida:
            // A null code leaves the current description and kept key as they are.
            if (codigoNulo()) return;
            descreve(Procura(instancia_.fonte.colunaDescricao));
            return;
        case SaidaCodigo::Obrigatoria:
            saidaVerificada(framework::MensagemErro, true);
            return;
        case SaidaCodigo::Verificada:
            saidaVerificada(framework::MensagemAviso, false);
            return;
        case SaidaCodigo::ObrigatoriaAviso: {
            // An empty edit clears the code and the description without any warning.
            if (editSemTexto()) {
                LimpaCodigo();
                EscreveDescricao(std::nullopt);
                return;
            }
            const auto descricao = Procura(instancia_.fonte.colunaDescricao);
            if (!descricao) recusa(framework::MensagemAviso, mensagem, true);
            EscreveDescricao(descricao);
            return;
        }
        case SaidaCodigo::Testada: {
            if (editSemTexto()) return;
            const auto descricao = Procura(instancia_.fonte.colunaDescricao);
            if (!descricao) {
                framework::MensagemAviso(mensagem);
                // A refusal clears colunaLimpaRecusa when it is given, and the code column
                // otherwise.
                const char* limpa = *instancia_.colunaLimpaRecusa ? instancia_.colunaLimpaRecusa
                                                                  : instancia_.coluna;
                registro_.Escreve(limpa, db::Value{});
                EscreveDescricao(std::nullopt);
                codigo_->setFocus(Qt::OtherFocusReason);
                db::Abort();
            }
            EscreveDescricao(descricao);
            return;
        }
        case SaidaCodigo::Entidade:
            saidaEntidade();
            return;
        case SaidaCodigo::Layout:
            saidaLayout();
            return;
        case SaidaCodigo::Personalizada:
            if (SaidaPersonalizada) SaidaPersonalizada(*this);
            return;
    }
}

void CampoCodificadoLigado::saidaVerificada(void (*mensagem)(const QString&, const QString&),
                                            bool limpaCodigo) {
    // An empty edit, or a zero standing for none, clears the description and key with no message.
    if (editSemTexto() || zeroSemCodigo()) {
        descreve(std::nullopt);
        return;
    }
    const auto descricao = Procura(instancia_.fonte.colunaDescricao);
    // Obrigatoria passes MensagemErro and clears the code; Verificada passes MensagemAviso and
    // keeps it.
    if (!descricao) recusa(mensagem, texto(instancia_.mensagem), limpaCodigo);
    const Exigencia& exigencia = instancia_.exigencia;
    // The requirement is met when a source row exists for the code under the extra condition;
    // otherwise the exigencia's own warning refuses the code and keeps it.
    if (*exigencia.condicao && !Procura(instancia_.fonte.colunaChave, exigencia.condicao)) {
        recusa(framework::MensagemAviso, texto(exigencia.mensagem), false);
    }
    descreve(descricao);
}

void CampoCodificadoLigado::saidaEntidade() {
    // Null or zero-as-none means no partner at all, so no lookup is made.
    const bool nenhum = codigoNulo() || zeroSemCodigo();
    const auto descricao = nenhum ? std::nullopt : Procura(instancia_.fonte.colunaDescricao);
    EscreveDescricao(descricao);
    if (!descricao) {
        // Without a message for it, an unknown partner is only left undescribed.
        if (nenhum || !*instancia_.mensagemDesconhecido) return;
        framework::MensagemAviso(texto(instancia_.mensagemDesconhecido));
        codigo_->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    const auto entidade = Procura(instancia_.fonte.colunaEntidade);
    // When the entity column yields nothing, 0.0 is passed to EntidadeAtiva.
    const double idEntidade = entidade ? db::Value(*entidade).toDouble() : 0.0;
    // A result of 0 from EntidadeAtiva refuses the partner with the instance's message.
    if (module::EntidadeAtiva(idEntidade) == 0) {
        framework::MensagemErro(texto(instancia_.mensagem));
        db::Abort();
    }
}

void CampoCodificadoLigado::saidaLayout() {
    const QString digitado = codigo_->text();
    // Text made only of whitespace counts as empty and just clears the description.
    if (digitado.simplified().remove(u' ').isEmpty()) {
        EscreveDescricao(std::nullopt);
        return;
    }
    auto falha = [&](const QString& mensagem) {
        framework::MensagemErro(mensagem);
        EscreveDescricao(std::nullopt);
        codigo_->setFocus(Qt::OtherFocusReason);
        db::Abort();
    };
    const db::Field& codigo = registro_.Registro().FieldByName(instancia_.coluna);
    // The layout is looked up by the record's code as a number, so the typed text is used only in
    // the messages.
    const auto descricao = module::RetornaCampo("KORVA_VEN.LAYOUT_EXP", "DESCRICAO",
                                                "ID_LAYOUT_EXP", db::Value(codigo.AsFloat()));
    if (!descricao) {
        falha(QStringLiteral("Layout (") + digitado +
              QStringLiteral(") inexistente! Por favor, verifique!"));
    }
    // A layout that exists is also refused when LayoutExpAtivo returns 0.
    if (module::LayoutExpAtivo(codigo.AsFloat()) == 0) {
        falha(QStringLiteral("O Layout (") + digitado +
              QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
    }
    EscreveDescricao(descricao);
}

bool CampoCodificadoLigado::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codigo_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (!instancia_.f3SoHabilitado || botao_->isEnabled()) botao_->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QLabel* PoeCampoCodificado(QGridLayout& grade, int linha, const char* legenda,
                           CampoCodificadoLigado& campo, const char* nomeRotulo) {
    QWidget* pai = grade.parentWidget();
    auto* rotulo = new QLabel(texto(legenda), pai);
    if (*nomeRotulo) rotulo->setObjectName(texto(nomeRotulo));
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setBuddy(campo.Codigo());
    // The code edit is capped at 110 pixels wide, leaving the rest of the row to the description.
    campo.Codigo()->setMaximumWidth(110);
    // Each row uses four grid columns: caption 0, code 1, button 2, description 3.
    grade.addWidget(rotulo, linha, 0);
    grade.addWidget(campo.Codigo(), linha, 1);
    grade.addWidget(campo.Botao(), linha, 2);
    grade.addWidget(campo.Descricao(), linha, 3);
    return rotulo;
}

int PoeCamposCodificados(std::span<const LinhaCampoCodificado> linhas, QGridLayout& grade,
                         int linha, RegistroDetalhe& registro,
                         std::vector<CampoCodificadoLigado*>& campos) {
    for (const LinhaCampoCodificado& item : linhas) {
        // Every field is a QObject child of the grid's widget; `campos` only collects the
        // pointers.
        auto* campo = new CampoCodificadoLigado(item.campo, registro, grade.parentWidget());
        campos.push_back(campo);
        // Rows are taken one per item. For example, starting at 2 with three items fills rows 2, 3
        // and 4 and returns 5.
        PoeCampoCodificado(grade, linha++, item.legenda, *campo, item.rotulo);
    }
    return linha;
}

CampoCodificadoLigado* CampoDaColuna(std::span<CampoCodificadoLigado* const> campos,
                                     const char* coluna) {
    for (CampoCodificadoLigado* campo : campos) {
        // Column names are compared by content, and the first field that matches wins.
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

}  // namespace korva::parametros
