#pragma once

// The administrator's tools on the detail screen's toolbar: "Localizar" (also Ctrl+F),
// "Histórico", "Comparar", "Copiar", "Exportar" and "Importar". A user without the alter right
// may search, see the history, compare and export; the copy and the import write and need the
// right. The record reaches the database only through the screen's save; the company's lists
// and note, when the copy or the import takes them, are written right after that save, in one
// transaction.

#include <QObject>
#include <functional>
#include <string_view>

#include "db/data_source.h"
#include "parametros/ferramentas/valores_parametros.h"

namespace korva::db {
class Query;
}

class QShortcut;
class QToolBar;
class QToolButton;
class QWidget;

namespace korva::parametros {

class CatalogoParametros;
class RegistroDetalhe;

class FerramentasDetalhe : public QObject {
    Q_OBJECT
  public:
    // Puts the buttons on `barra` after `apos` and Ctrl+F on `tela`, the detail screen that
    // edits `registro`.
    FerramentasDetalhe(QWidget& tela, RegistroDetalhe& registro, QToolBar& barra,
                       QToolButton& apos);

    QToolButton* B_LocalizaParametro;
    QToolButton* B_HistoricoAlteracoes;
    QToolButton* B_ComparaEmpresa;
    QToolButton* B_CopiaEmpresa;
    QToolButton* B_ExportaParametros;
    QToolButton* B_ImportaParametros;
    QShortcut* atalhoLocalizar;

    void LocalizaClick();
    void HistoricoClick();
    void ComparaClick();
    void CopiaClick();
    void ExportaClick();
    void ImportaClick();

    // The file the export writes (gravar) or the import reads; empty when the user gave up.
    // Asks with the system's file dialog unless replaced.
    std::function<QString(bool gravar, const QString& sugestao)> EscolheArquivo;

    // The screen's parameters as its widgets show them now.
    CatalogoParametros Catalogo() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void atualizaBotoes();
    bool podeEscrever() const;
    // The value being typed reaches the record before the tools read it.
    void concluiEdicao() const;
    // Writes the values `considera` lets through into the record, all or none, and reads the
    // descriptions of its codes again.
    void aplicaNoRegistro(const ValoresParametros& valores,
                          bool (*considera)(std::string_view coluna));

    void descreve(db::Query& registro);
    // The screen's save before the lists are written; a refusal says the lists were left as
    // they were and raises.
    void gravaAntesDasListas(const QString& seRecusado);
    // The lists and the note the screen shows, read again after the tools wrote them.
    void reabreListas();

    QWidget& tela_;
    RegistroDetalhe& registro_;
    // The record's state: the copy is offered while a record is being created.
    db::DataSource::Subscription estadoRegistro_;
};

}  // namespace korva::parametros
