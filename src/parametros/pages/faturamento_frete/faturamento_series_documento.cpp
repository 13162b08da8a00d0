/*
 * Lays out a grid of species and series edits, one row per document type in kDocumentos, each
 * bound to its record columns, with the numbering-control box below. For five of the eight types,
 * leaving the series edit runs DBEdit11Exit. That handler checks only the "Nota Saída" series and
 * writes "-" to SERIE when it is blank.
 */
#include "parametros/pages/faturamento_frete/faturamento_series_documento.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "db/value.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// One row of the grid: the record columns for species and series, and the object names of their
// edits.
struct Documento {
    const char* legenda;
    const char* colunaEspecie;
    const char* editEspecie;
    const char* colunaSerie;
    const char* editSerie;
    bool serieCompletaSaida;  // leaving its series edit runs the "Nota Saída" series default
};

// Row order is grid order. The first row must stay "Nota Saída", since its series edit becomes
// DBEdit11.
const Documento kDocumentos[] = {
    {"Nota Saída", "ESPECIE", "DBEdit38", "SERIE", "DBEdit11", true},
    {"Nota Entrada / Matéria-Prima", "ESPECIE_MATERIA_PRIMA", "DBEdit39", "SERIE_MATERIA_PRIMA",
     "DBEdit42", true},
    {"Devolução  Entrada Suprimentos", "ESPECIE_DEVOLUCAO_ENTRADA", "DBEdit40",
     "SERIE_DEVOLUCAO_ENTRADA", "DBEdit43", true},
    {"Devolução Entrada  Matéria-Prima", "ESPECIE_DEV_MATERIA_PRIMA", "DBEdit81",
     "SERIE_DEV_MATERIA_PRIMA", "DBEdit82", false},
    {"Devolução Saída", "ESPECIE_DEVOLUCAO_SAIDA", "DBEdit41", "SERIE_DEVOLUCAO_SAIDA", "DBEdit44",
     true},
    {"Nota  Serviço", "ESPECIE_NFSE", "DBEditEspNfse", "SERIE_NFSE", "DBEnfSE", true},
    {"NF-e Entrada Produtor Rural", "ESPECIE_NFE_ENT_PRODUTOR_RURAL", "edtEntradaEspecie",
     "SERIE_NFE_ENT_PRODUTOR_RURAL", "edtEntradaSerie", false},
    {"NF-e Saída Produtor Rural", "ESPECIE_NFE_SAI_PRODUTOR_RURAL", "edtSaidaEspecie",
     "SERIE_NFE_SAI_PRODUTOR_RURAL", "edtSaidaSerie", false},
};

const CaixaMarcar kControlaNumeracao{"CONTROLA_NUMERACAO_NOTA", "DBCheckBox22",
                                     "Ativa controle de numeração de notas por espécie e série"};

// Every edit is bound to the shared record data source and capped at 120 pixels wide.
framework::DBEdit* criaEdit(const char* nome, const char* coluna, db::DataSource& fonte,
                            QWidget* pai) {
    auto* edit = new framework::DBEdit(pai);
    edit->setObjectName(TextoUtf8(nome));
    edit->SetDataSource(&fonte);
    edit->SetDataField(coluna);
    edit->setMaximumWidth(120);
    return edit;
}

}  // namespace

FaturamentoEspecieSerie::FaturamentoEspecieSerie(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), registro_(registro) {
    setObjectName(QStringLiteral("FaturamentoEspecieSerie"));
    db::DataSource& fonte = registro.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Espécie"), &folha), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Série"), &folha), 0, 2);
    int linha = 1;
    for (const Documento& documento : kDocumentos) {
        auto* especie = criaEdit(documento.editEspecie, documento.colunaEspecie, fonte, &folha);
        auto* serie = criaEdit(documento.editSerie, documento.colunaSerie, fonte, &folha);
        auto* rotulo = CriaRotulo(documento.legenda, &folha);
        rotulo->setBuddy(especie);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(especie, linha, 1);
        grade->addWidget(serie, linha, 2);
        // Example: leaving the "Devolução Saída" series while the "Nota Saída" series is blank
        // writes "-" to SERIE, not to SERIE_DEVOLUCAO_SAIDA.
        if (documento.serieCompletaSaida) {
            serie->OnExit = [this](QWidget*) { DBEdit11Exit(); };
        }
        // The handlers run only on exit, after the loop has set DBEdit11 on its first pass.
        if (linha == 1) DBEdit11 = serie;
        ++linha;
    }
    grade->setColumnStretch(3, 1);
    coluna->addLayout(grade);
    DBCheckBox22 = CriaCaixaMarcar(kControlaNumeracao, fonte, &folha);
    coluna->addWidget(DBCheckBox22);
    coluna->addStretch();
}

// Spaces alone count as blank; a filled series is left untouched.
void FaturamentoEspecieSerie::DBEdit11Exit() {
    if (!DBEdit11->text().trimmed().isEmpty()) return;
    registro_.Escreve("SERIE", db::Value("-"));
}

}  // namespace korva::parametros
