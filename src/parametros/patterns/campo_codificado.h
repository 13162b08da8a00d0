#pragma once

// The coded field: a code edit bound to a column of the record, a lookup button beside it and
// a display of the code's description. Each page declares its instances in a table; one
// generic binder creates the three controls and gives them their rules: the exit rule of the
// chosen variant, the button that opens the lookup dialog, and F3 in the edit.

#include <QObject>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/value.h"

class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBEdit;
}

namespace korva::parametros {

class RegistroDetalhe;

// What the exit rule does with the code the edit holds.
enum class SaidaCodigo {
    Silenciosa,        // describe; an unknown code leaves an empty description
    Protegida,         // a null code keeps the old description; otherwise as Silenciosa
    Obrigatoria,       // unknown: error, code and description cleared, focus kept
    Verificada,        // unknown, or failing the exigencia: warning, description cleared, code
                       // kept, focus kept
    ObrigatoriaAviso,  // unknown: warning, code and description cleared, focus kept
    Entidade,          // describe; a partner whose entity is inactive: error, focus kept; with
                       // mensagemDesconhecido an unknown code is refused too (warning, code kept)
    Layout,            // export layout: unknown or inactive: error, focus kept
    Testada,           // no text: nothing; unknown: warning, colunaLimpaRecusa and description
                       // cleared, focus kept
    Personalizada,     // the page gives the rule
};

// Where RetornaCampo finds the description: fixed names of the module, never input.
struct FonteDescricao {
    const char* tabela;
    const char* colunaDescricao;
    const char* colunaChave;
    const char* condicao = "";  // extra condition, SQL of the module's own (kMarcaEmpresa too)
    const char* colunaEntidade = "ID_ENTIDADE";  // the partner's entity (Entidade variant)
};

// A key of the record that the exit keeps beside the description: read from the source's
// row of the code, cleared whenever the description is.
struct ChaveGuardada {
    const char* coluna = "";       // column of the record
    const char* colunaFonte = "";  // column of the source table
};

// What a code that exists must also meet (SQL of the module's own), and the warning that
// refuses it otherwise.
struct Exigencia {
    const char* condicao = "";
    const char* mensagem = "";
};

struct CampoCodificado {
    const char* coluna;           // code column of the record
    const char* edit;             // objectName of the code edit
    const char* botao;            // objectName of the lookup button
    const char* colunaDescricao;  // description column of the record (never written back); empty:
                                  // the display is screen state that the exit rule fills
    FonteDescricao fonte;
    const char* textoPesquisa;  // the select text the button hands to the lookup dialog
    SaidaCodigo saida;
    const char* mensagem = "";    // shown by the variants that reject a code
    bool empresaNoTexto = false;  // the record's company is appended to textoPesquisa
    int comparacao = 1;           // 1 "Iniciado", 2 "Finalizado", 3 "Contendo", ...
    int colunaBusca = 2;          // searched column of the lookup text, from 1
    bool f3SoHabilitado = false;  // F3 clicks the button only while it is enabled
    const char* descricao = "";   // objectName of the description display; derived if empty
    bool chaveTexto = false;      // the code is looked up as text (species codes), not a number
    int colunaResultado = 1;      // the lookup column whose value the button writes, from 1
    const char* colunaLimpaRecusa = "";     // Testada: the column a refusal clears; coluna if empty
    ChaveGuardada chaveGuardada{};          // Silenciosa, Protegida, Verificada
    Exigencia exigencia{};                  // Verificada
    const char* mensagemDesconhecido = "";  // Entidade: refuses an unknown code with it
    bool zeroNenhum = false;                // a code of 0 stands for none (Verificada, Entidade)
    const char* descricaoSemCodigo = "";    // Silenciosa: the description of a null code
};

// One coded field as a page lays it out: its caption, the caption's objectName when a rule
// changes it, and the instance.
struct LinhaCampoCodificado {
    const char* legenda;
    const char* rotulo = "";
    CampoCodificado campo;
};

// In a lookup text, stands for the record's company (an integer, never outside input).
inline constexpr const char* kMarcaEmpresa = "%CODIGO_EMPRESA%";
// `texto` with kMarcaEmpresa replaced by `empresa` wherever it stands.
std::string ComEmpresa(std::string texto, const std::string& empresa);

// The three controls of one instance, with their rules.
class CampoCodificadoLigado : public QObject {
    Q_OBJECT
  public:
    // Creates the controls as children of `parent` (the page lays them out). The instance is
    // kept by reference: the pages declare theirs in static tables.
    CampoCodificadoLigado(const CampoCodificado& instancia, RegistroDetalhe& registro,
                          QWidget* parent);

    const CampoCodificado& Instancia() const { return instancia_; }
    // The source's own condition, for the record's company or for `empresa`.
    std::string CondicaoDaFonte(const std::optional<int>& empresa = {}) const;
    framework::DBEdit* Codigo() const { return codigo_; }
    QToolButton* Botao() const { return botao_; }
    framework::DBEdit* Descricao() const { return descricao_; }

    // The rule of the Personalizada variant.
    std::function<void(CampoCodificadoLigado&)> SaidaPersonalizada;
    // What a choice in the lookup does when the chosen value is not the code itself (an id
    // the code is read from); replaces writing the code and running the exit rule.
    std::function<void(const db::Value&)> EscolhaPersonalizada;
    // Run by the button after focusing the edit and before the lookup opens.
    std::function<void()> AntesDaPesquisa;
    // A lookup text that depends on the record's state (with the record's company inside it
    // rather than at its end, for example); replaces textoPesquisa when set.
    std::function<std::string()> TextoPesquisaPersonalizado;

    // The button: focus the edit, open the lookup, and on a choice write the code and run the
    // exit rule. Cancelling changes nothing.
    void BotaoClick();
    // The exit rule of the instance's variant; raises SilentAbort after a refusal.
    void Saida();

    // The text of the lookup as the button builds it now: the company appended when the
    // instance says so, and kMarcaEmpresa replaced by it wherever it stands.
    std::string TextoPesquisa() const;
    // RetornaCampo over the instance's source for the record's code (as a number).
    std::optional<std::string> Procura(const char* colunaResultado,
                                       const char* condicao = nullptr) const;
    void EscreveDescricao(const std::optional<std::string>& descricao) const;
    void LimpaCodigo() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool codigoNulo() const;
    bool editSemTexto() const;
    // A code of 0 where 0 stands for none.
    bool zeroSemCodigo() const;
    // The description and the kept key of a code found (or not).
    void descreve(const std::optional<std::string>& descricao) const;
    void saidaVerificada(void (*mensagem)(const QString&, const QString&), bool limpaCodigo);
    void recusa(void (*mensagem)(const QString&, const QString&), const QString& texto,
                bool limpaCodigo);
    void saidaEntidade();
    void saidaLayout();

    const CampoCodificado& instancia_;
    RegistroDetalhe& registro_;
    framework::DBEdit* codigo_;
    QToolButton* botao_;
    framework::DBEdit* descricao_;
};

// Lays one instance out as a row of `grade`: caption (named `nomeRotulo` when given), code,
// button, description. Returns the caption.
QLabel* PoeCampoCodificado(QGridLayout& grade, int linha, const char* legenda,
                           CampoCodificadoLigado& campo, const char* nomeRotulo = "");

// The coded fields of one page (or inner page), created in the grid's widget and laid out as
// its rows from `linha` on; each bound field is added to `campos`. Returns the next free row.
int PoeCamposCodificados(std::span<const LinhaCampoCodificado> linhas, QGridLayout& grade,
                         int linha, RegistroDetalhe& registro,
                         std::vector<CampoCodificadoLigado*>& campos);

// The bound field of the code column `coluna`, or null.
CampoCodificadoLigado* CampoDaColuna(std::span<CampoCodificadoLigado* const> campos,
                                     const char* coluna);

}  // namespace korva::parametros
