#include "parametros/parametros_venda_detalhe.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

#include "db/connection.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/handler_guard.h"
#include "parametros/parametros_venda.h"

namespace korva::parametros {

namespace {

constexpr const char* kSqlEmpresa =
    "select /*PRG#4512*/ codigo_empresa, razao_social nome, "
    "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social from korva_fis.empresa "
    "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social";

struct Page {
    QWidget* TF_ParametrosVendaDetalhe::*member;
    const char* objectName;
    const char* caption;
};

constexpr Page kPages[] = {
    {&TF_ParametrosVendaDetalhe::TabSheet2, "TabSheet2", "Parâmetros Gerais"},
    {&TF_ParametrosVendaDetalhe::tabEstoqueCentralizado, "tabEstoqueCentralizado", "Estoque"},
    {&TF_ParametrosVendaDetalhe::TabSheet7, "TabSheet7", "Pedido"},
    {&TF_ParametrosVendaDetalhe::TabSheet5, "TabSheet5", "Faturamento"},
    {&TF_ParametrosVendaDetalhe::TabSheet6, "TabSheet6", "Frete"},
    {&TF_ParametrosVendaDetalhe::TabSheetExp, "TabSheetExp", "Expedição"},
    {&TF_ParametrosVendaDetalhe::TabSheet15, "TabSheet15", "Recepção de Produtos"},
    {&TF_ParametrosVendaDetalhe::TabSheet8, "TabSheet8", "ICMS"},
    {&TF_ParametrosVendaDetalhe::TabSheet9, "TabSheet9", "Crédito e Cobrança"},
    {&TF_ParametrosVendaDetalhe::TabSheet10, "TabSheet10", "Certificado Inspeção Sanitária"},
    {&TF_ParametrosVendaDetalhe::TabSheet24, "TabSheet24", "Devolução Nota de Saída"},
    {&TF_ParametrosVendaDetalhe::tabRoteirizacao, "tabRoteirizacao", "Integração"},
};

bool inserindo(const db::Query* query) {
    return query && query->State() == db::DataSetState::Insert;
}

// The company of the database session (KORVA.PKG_KORVA.Get_Empresa).
db::Value empresaDaSessao(db::Connection& connection) {
    db::Query query(&connection);
    query.SetSQLText("select /*PRG#4512*/ KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual");
    query.Open();
    return query.FieldByName("EMPRESA").AsVariant();
}

}  // namespace

TF_ParametrosVendaDetalhe::TF_ParametrosVendaDetalhe(TF_ParametrosVenda& lista)
    : TCF_DetailGridXE(&lista),
      Q_Empresa(lista.MainTable.GetConnection()),
      DS_Empresa(&Q_Empresa),
      lista_(lista) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalhe"));
    setWindowTitle(QString::fromUtf8(kCaptionParametrosVendaDetalhe));
    MainTable = &lista.MainTable;

    Q_Empresa.SetName("Q_Empresa");
    Q_Empresa.SetSQLText(kSqlEmpresa);

    pnlEmpresa = new QFrame(ClientArea());
    pnlEmpresa->setObjectName(QStringLiteral("pnlEmpresa"));
    auto* header = new QHBoxLayout(pnlEmpresa);
    lblEmpresa = new QLabel(QStringLiteral("Empresa"), pnlEmpresa);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    DBLookupComboBox1 = new framework::DBLookupComboBox(pnlEmpresa);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetDataSource(&lista.dsMainTable);
    DBLookupComboBox1->SetDataField("CODIGO_EMPRESA");
    DBLookupComboBox1->SetListSource(&DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DBLookupComboBox1->OnExit = [this](QWidget*) { DBLookupComboBox1CloseUp(); };
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this] { framework::RunHandler([this] { DBLookupComboBox1CloseUp(); }); });
    lblEmpresa->setBuddy(DBLookupComboBox1);
    header->addWidget(lblEmpresa);
    header->addWidget(DBLookupComboBox1, 1);
    ClientLayout()->addWidget(pnlEmpresa);

    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const Page& page : kPages) {
        auto* sheet = new QWidget(PageControl1);
        sheet->setObjectName(QString::fromUtf8(page.objectName));
        PageControl1->addTab(sheet, QString::fromUtf8(page.caption));
        this->*page.member = sheet;
    }
    ClientLayout()->addWidget(PageControl1, 1);
    FirstTabField = DBLookupComboBox1;
}

TF_ParametrosVendaDetalhe::~TF_ParametrosVendaDetalhe() {
    DBLookupComboBox1->SetListSource(nullptr, {}, {});
    DBLookupComboBox1->SetDataSource(nullptr);
}

std::optional<std::string> TF_ParametrosVendaDetalhe::TextoDadosAdicionaisDanfe() const {
    if (!DanfeMemoText) return std::nullopt;
    return DanfeMemoText();
}

void TF_ParametrosVendaDetalhe::FormShow(QObject* sender) {
    // The returns-blocking note follows the record's company.
    lista_.Q_ObservacaoBloqueioDevolucao.Close();
    lista_.Q_ObservacaoBloqueioDevolucao.Open();

    PageControl1->setCurrentWidget(TabSheet2);
    const bool novo = inserindo(MainTable);
    // The company is chosen only for a new record; an existing one keeps its own.
    DBLookupComboBox1->setEnabled(novo);

    TCF_DetailGridXE::FormShow(sender);
    MainTable = &lista_.MainTable;

    Q_Empresa.Close();
    Q_Empresa.Open();

    if (novo) {
        // A new record starts with the Fundeinfra collection defaults.
        MainTable->FieldByName("PREFIXO_DOCUMENTO_FUNDEINFRA").SetAsString("FUNDEINFRA / ");
        MainTable->FieldByName("DIAS_VENCIMENTO_FUNDEINFRA").SetAsInteger(20);
        MainTable->FieldByName("VENCIMENTO_PROX_MES_FUNDEINFRA").SetAsInteger(1);
        MainTable->FieldByName("RECOLHIMENTO_FUNDEINFRA").SetAsString("A");
        mostraEmpresaDaSessao();
    }
    vValidaObjetoCustoDaContaContabil = true;
}

void TF_ParametrosVendaDetalhe::mostraEmpresaDaSessao() {
    const db::Value empresa = empresaDaSessao(*Q_Empresa.GetConnection());
    if (Q_Empresa.Locate("CODIGO_EMPRESA", empresa)) {
        DBLookupComboBox1->setCurrentIndex(Q_Empresa.RecNo() - 1);
    }
}

void TF_ParametrosVendaDetalhe::DBLookupComboBox1CloseUp() {
    if (!inserindo(MainTable)) return;  // the chooser is enabled for a new record only
    const int index = DBLookupComboBox1->currentIndex();
    if (index < 0 || !Q_Empresa.Active()) return;
    Q_Empresa.SetRecNo(index + 1);
    MainTable->FieldByName("CODIGO_EMPRESA")
        .SetAsVariant(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant());
}

}  // namespace korva::parametros
