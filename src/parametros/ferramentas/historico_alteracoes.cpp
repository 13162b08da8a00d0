/*
 * Reads the company's parameter change log and shows it in a filterable dialog from which one
 * change can be picked. LeHistorico turns each log row into an AlteracaoRegistrada: it reformats
 * the date, takes the caption and page from the catalogue, and renders the before and after values
 * through ExibicaoValores. TF_HistoricoAlteracoes keeps those changes in alteracoes_. Each time
 * the page box or the search text changes, filtra rebuilds listadas_ as pointers into that vector
 * and refills the grid. escolhe stores the column of the picked visible row and accepts the
 * dialog. alteracoes_ is never resized after construction, so those pointers stay valid.
 */
#include "parametros/ferramentas/historico_alteracoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "db/datetime.h"
#include "db/field.h"
#include "db/query.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/grade_diferencas.h"
#include "parametros/ferramentas/lista_escolha.h"
#include "parametros/ferramentas/valor_exibido.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros {

namespace {

// Only rows logged for the parameters table are read. Ordering by id as well as by date puts the
// later log entry first when two changes share a timestamp.
constexpr const char* kSqlHistorico =
    "SELECT /*PRG#4512*/ L.ID_PARAMETRO_LOG, L.NOME_CAMPO, L.VALOR_ANTERIOR, L.VALOR_ATUAL, "
    "L.USUARIO, L.DATA_ALTERACAO FROM "
    "KORVA.PARAMETRO_LOG L WHERE L.NOME_TABELA = 'KORVA_VEN.PARAMETROS' AND L.CODIGO_EMPRESA = "
    ":CODIGO_EMPRESA ORDER BY L.DATA_ALTERACAO DESC, L.ID_PARAMETRO_LOG DESC";

// Number of characters kept in a value cell before curto cuts the text and adds an ellipsis.
constexpr int kTamanhoCelula = 120;

// A long text (the DANFE's additional data) in one line of the list.
QString curto(QString texto) {
    // simplified() turns line breaks and runs of spaces into single spaces, so a multi-line value
    // fits one row. For example, a 130-character text becomes its first 120 characters plus "…".
    texto = texto.simplified();
    if (texto.size() > kTamanhoCelula) texto = texto.left(kTamanhoCelula) + QStringLiteral("…");
    return texto;
}

// "2026-12-15 17:20:05" → "15/12/2026 17:20:05".
QString dataHora(const db::Value& valor) {
    // A missing date is shown as an empty cell.
    if (valor.isNull()) return {};
    const std::string iso = valor.toDateTime().toIsoText();
    // A text too short to hold date and time is returned unchanged rather than sliced. Otherwise
    // the offsets are day 8–9, month 5–6, year 0–3 and time 11–18.
    if (iso.size() < 19) return QString::fromStdString(iso);
    return QString::fromStdString(iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" +
                                  iso.substr(0, 4) + " " + iso.substr(11, 8));
}

// Keeps the text before the first " › " of a page path. A path without the separator comes back
// whole, and an empty one stays empty.
QString paginaPrincipal(const QString& caminho) {
    return caminho.section(QStringLiteral(" › "), 0, 0);
}

}  // namespace

// Reads the whole log for one company in a single query. Each raw value goes through TextoDoLog
// first, and exibicao.Texto then formats it for its column. Both calls pass the column, so before
// and after are shown the same way.
std::vector<AlteracaoRegistrada> LeHistorico(db::Connection& conexao, const db::Value& empresa,
                                             const CatalogoParametros& catalogo,
                                             ExibicaoValores& exibicao) {
    db::Query query(&conexao);
    query.SetSQLText(kSqlHistorico);
    query.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    query.Open();
    std::vector<AlteracaoRegistrada> alteracoes;
    // One AlteracaoRegistrada is built per log row, so the vector keeps the query's newest-first
    // order.
    for (query.First(); !query.Eof(); query.Next()) {
        AlteracaoRegistrada alteracao;
        alteracao.coluna = query.FieldByName("NOME_CAMPO").AsString();
        alteracao.data = dataHora(query.FieldByName("DATA_ALTERACAO").AsVariant());
        alteracao.usuario = QString::fromStdString(query.FieldByName("USUARIO").AsString());
        alteracao.legenda = catalogo.LegendaDaColuna(alteracao.coluna);
        alteracao.pagina = catalogo.PaginaDaColuna(alteracao.coluna);
        alteracao.anterior = exibicao.Texto(
            alteracao.coluna, TextoDoLog(query.FieldByName("VALOR_ANTERIOR").AsVariant()));
        alteracao.atual = exibicao.Texto(alteracao.coluna,
                                         TextoDoLog(query.FieldByName("VALOR_ATUAL").AsVariant()));
        alteracoes.push_back(std::move(alteracao));
    }
    return alteracoes;
}

// Takes ownership of the changes. Nothing in this class adds to or removes from alteracoes_
// afterwards, which keeps listadas_ pointing at live elements.
TF_HistoricoAlteracoes::TF_HistoricoAlteracoes(std::vector<AlteracaoRegistrada> alteracoes,
                                               QWidget* parent)
    : QDialog(parent), alteracoes_(std::move(alteracoes)) {
    setObjectName(QStringLiteral("TF_HistoricoAlteracoes"));
    setWindowTitle(QStringLiteral("Histórico de alterações"));
    auto* layout = new QVBoxLayout(this);

    auto* filtros = new QGridLayout;
    auto* rotuloPagina = new QLabel(QStringLiteral("&Página:"), this);
    rotuloPagina->setObjectName(QStringLiteral("lblPagina"));
    cbxPagina = new QComboBox(this);
    cbxPagina->setObjectName(QStringLiteral("cbxPagina"));
    cbxPagina->addItem(QStringLiteral("Todas as páginas"));
    // The page box gets each distinct top-level page once, in the order first met in the
    // newest-first list. Changes without a page add nothing. Index 0 is "Todas as páginas", which
    // filtra reads as no page filter.
    for (const AlteracaoRegistrada& alteracao : alteracoes_) {
        const QString pagina = paginaPrincipal(alteracao.pagina);
        if (!pagina.isEmpty() && cbxPagina->findText(pagina) < 0) cbxPagina->addItem(pagina);
    }
    rotuloPagina->setBuddy(cbxPagina);
    auto* rotuloParametro = new QLabel(QStringLiteral("P&arâmetro:"), this);
    rotuloParametro->setObjectName(QStringLiteral("lblParametro"));
    edtParametro = new QLineEdit(this);
    edtParametro->setObjectName(QStringLiteral("edtParametro"));
    edtParametro->setPlaceholderText(QStringLiteral("Parte da legenda ou o nome da coluna"));
    edtParametro->setClearButtonEnabled(true);
    rotuloParametro->setBuddy(edtParametro);
    filtros->addWidget(rotuloPagina, 0, 0);
    filtros->addWidget(cbxPagina, 0, 1);
    filtros->addWidget(rotuloParametro, 0, 2);
    filtros->addWidget(edtParametro, 0, 3);
    filtros->setColumnStretch(3, 1);
    layout->addLayout(filtros);

    lblAlteracoes = new QLabel(this);
    lblAlteracoes->setObjectName(QStringLiteral("lblAlteracoes"));
    layout->addWidget(lblAlteracoes);

    grdHistorico = new QTableWidget(0, 6, this);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Usuário"), QStringLiteral("Parâmetro"),
         QStringLiteral("Página"), QStringLiteral("Valor anterior"), QStringLiteral("Valor novo")});
    PreparaListaEscolha(*grdHistorico, QSize(1000, 380));
    layout->addWidget(grdHistorico, 1);
    // An activated row is picked by its visible row number, which indexes listadas_ rather than
    // alteracoes_.
    connect(grdHistorico, &QTableWidget::activated, this,
            [this](const QModelIndex& indice) { escolhe(indice.row()); });

    // The show button picks the current row. currentRow() is -1 when no row is current, and
    // escolhe ignores that.
    const BotoesEscolha botoes =
        CriaBotoesEscolha(*this, *layout, [this] { escolhe(grdHistorico->currentRow()); });
    btnMostrar = botoes.mostrar;
    btnFechar = botoes.fechar;

    // Both filters re-run filtra on every change. The direct call below fills the grid before the
    // dialog is first shown.
    connect(cbxPagina, &QComboBox::currentIndexChanged, this, [this] { filtra(); });
    connect(edtParametro, &QLineEdit::textChanged, this, [this] { filtra(); });
    filtra();
    grdHistorico->setFocus();
}

// Returns a copy of the pointer list. The pointers remain usable only while this dialog and its
// alteracoes_ exist.
std::vector<const AlteracaoRegistrada*> TF_HistoricoAlteracoes::Listadas() const {
    return listadas_;
}

void TF_HistoricoAlteracoes::filtra() {
    // Index 0 means all pages, so an empty page text turns the page test off.
    const QString pagina = cbxPagina->currentIndex() > 0 ? cbxPagina->currentText() : QString();
    // Every word of the accent-stripped search must occur in the key of caption plus column name.
    // Searching "nota fiscal" keeps only changes whose key holds both words, in any order.
    const QStringList palavras =
        SemAcentos(edtParametro->text()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    listadas_.clear();
    for (const AlteracaoRegistrada& alteracao : alteracoes_) {
        if (!pagina.isEmpty() && paginaPrincipal(alteracao.pagina) != pagina) continue;
        const QString chave = SemAcentos(alteracao.legenda + QLatin1Char(' ') +
                                         QString::fromStdString(alteracao.coluna));
        bool todas = true;
        // With no words typed, todas stays true and every change that passes the page test is
        // listed.
        for (const QString& palavra : palavras) todas = todas && chave.contains(palavra);
        if (todas) listadas_.push_back(&alteracao);
    }
    // The row count follows listadas_, and every cell of every row is replaced below, so no stale
    // cell from an earlier filter survives.
    grdHistorico->setRowCount(static_cast<int>(listadas_.size()));
    for (int linha = 0; linha < grdHistorico->rowCount(); ++linha) {
        const AlteracaoRegistrada& alteracao = *listadas_[static_cast<std::size_t>(linha)];
        grdHistorico->setItem(linha, 0, CelulaSomenteLeitura(alteracao.data));
        grdHistorico->setItem(linha, 1, CelulaSomenteLeitura(alteracao.usuario));
        auto* legenda = CelulaSomenteLeitura(alteracao.legenda);
        // The tooltip shows the database column behind the caption.
        legenda->setToolTip(QString::fromStdString(alteracao.coluna));
        grdHistorico->setItem(linha, 2, legenda);
        grdHistorico->setItem(linha, 3, CelulaSomenteLeitura(alteracao.pagina));
        // Only the cell text is shortened. The full values stay in alteracoes_.
        grdHistorico->setItem(linha, 4, CelulaSomenteLeitura(curto(alteracao.anterior)));
        grdHistorico->setItem(linha, 5, CelulaSomenteLeitura(curto(alteracao.atual)));
    }
    // Widths are set again after each refill.
    grdHistorico->setColumnWidth(0, 135);
    grdHistorico->setColumnWidth(1, 90);
    grdHistorico->setColumnWidth(2, 250);
    grdHistorico->setColumnWidth(3, 200);
    grdHistorico->setColumnWidth(4, 160);
    // Making the first row current lets Enter or the show button act on it without a click.
    if (!listadas_.empty()) grdHistorico->setCurrentCell(0, 0);
    // With no logged changes at all, the label says so. With changes that the filters hide, it
    // reads "0 de N".
    if (alteracoes_.empty()) {
        lblAlteracoes->setText(
            QStringLiteral("Nenhuma alteração registrada para os parâmetros desta empresa."));
    } else {
        lblAlteracoes->setText(
            QStringLiteral("%1 de %2 alterações, da mais recente à mais antiga (Enter ou duplo "
                           "clique mostra o parâmetro):")
                .arg(listadas_.size())
                .arg(alteracoes_.size()));
    }
    // The show button is off when the filters leave nothing to pick.
    btnMostrar->setEnabled(!listadas_.empty());
}

void TF_HistoricoAlteracoes::escolhe(int linha) {
    // Rows outside the listed range, including -1, leave escolhida_ empty and the dialog open.
    if (linha < 0 || linha >= static_cast<int>(listadas_.size())) return;
    // The column is copied before accept(), so Escolhida() still holds it after the dialog closes.
    escolhida_ = listadas_[static_cast<std::size_t>(linha)]->coluna;
    accept();
}

}  // namespace korva::parametros
