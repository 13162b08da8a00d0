#pragma once

// The declarations of the page "Frete": for each inner page its coded fields, free-text edits
// and check boxes, in the order the page lays them out; the CT-e settings and the freight
// closing, which have groups of their own, apart.

#include <span>

#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"

namespace korva::parametros::frete {

// An inner page as declared: objectName, caption and its controls.
struct Subpagina {
    const char* nome;
    const char* legenda;
    std::span<const LinhaCampoCodificado> campos;
    std::span<const EditTexto> edits = {};
    std::span<const CaixaMarcar> caixas = {};
};

// "Frete CTRC": the inner pages of "Entradas - CTRC" and "Saídas - CTRC", and "Observação".
extern const Subpagina kTitulosPagar;
extern const Subpagina kNotasEntrada;
extern const Subpagina kTituloReceber;
extern const Subpagina kNotasSaida;
extern const Subpagina kObservacao;
// The operation natures.
extern const Subpagina kNaturezaCtrc;
extern const Subpagina kNaturezaNotaEntrada;

// "CT-e": the switch, the settings it governs (GroupBox25), the emitter and the collection
// instruction, the validation boxes.
extern const CaixaMarcar kUtilizaCte;
extern const std::span<const EditTexto> kEditsCte;
extern const GrupoRadio kAmbienteCte;
extern const CaixaMarcar kImprimeDacte;
extern const EditTexto kSerieCte;
extern const std::span<const LinhaCampoCodificado> kCamposCte;
extern const std::span<const CaixaMarcar> kValidacoesCte;
extern const CaixaHabilitadora kRegraCte;

// "Fechamento Frete de Venda": its boxes, the coded fields above the delivery fee, the
// delivery fee (GroupBox7) and the e-mail auto-text below it.
extern const std::span<const CaixaMarcar> kCaixasFechamento;
extern const std::span<const LinhaCampoCodificado> kCamposFechamento;
extern const CaixaMarcar kTaxaEntregaSetor;
extern const std::span<const LinhaCampoCodificado> kCamposTaxaEntrega;
extern const std::span<const LinhaCampoCodificado> kCamposAutoTexto;
extern const CaixaHabilitadora kRegraTaxaEntrega;

// Below the group "Frete CTRC".
extern const CaixaMarcar kControlaCtrcEmpresa;

}  // namespace korva::parametros::frete
