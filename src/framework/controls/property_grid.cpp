#include "framework/controls/property_grid.h"

#include <QApplication>
#include <QVBoxLayout>
#include <functional>
#include <set>
#include <stdexcept>

namespace korva::framework {

DBPropertyGrid::DBPropertyGrid(QWidget* parent)
    : QScrollArea(parent), conteudo_(new QWidget), layout_(new QVBoxLayout(conteudo_)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    conteudo_->setBackgroundRole(QPalette::Base);
    conteudo_->setAutoFillBackground(true);
    setWidget(conteudo_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    focoConexao_ = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* agora) { focoMudou(agora); });
}

DBPropertyGrid::~DBPropertyGrid() {
    // The rows go after this part of the grid: no focus news may reach it meanwhile.
    disconnect(focoConexao_);
}

void DBPropertyGrid::Declara(const std::vector<DeclaracaoCategoria>& categorias,
                             const std::vector<DeclaracaoLinha>& linhas) {
    if (!linhas_.empty() || !categorias_.empty()) {
        throw std::logic_error("A grade de propriedades já foi declarada");
    }
    // Named after its grid: a window may hold several grids.
    conteudo_->setObjectName(objectName() + QStringLiteral("Conteudo"));
    std::map<std::string, std::size_t, std::less<>> indice;
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        const DeclaracaoCategoria& c = categorias[i];
        if (c.nome.empty() || indice.contains(c.nome)) {
            throw std::invalid_argument("Categoria sem nome ou repetida na grade: " + c.nome);
        }
        // Declared before its children, so that no category can hold itself.
        if (!c.pai.empty() && !indice.contains(c.pai)) {
            throw std::invalid_argument("Categoria pai não declarada antes de " + c.nome + ": " +
                                        c.pai);
        }
        indice.emplace(c.nome, i);
    }

    // The tree in display order: a category goes where its first row (or sub-category) is.
    struct Item {
        bool categoria;
        std::size_t indice;
    };
    std::vector<std::vector<Item>> filhos(categorias.size());
    std::vector<Item> topo;
    std::vector<bool> colocada(categorias.size(), false);
    std::function<void(std::size_t)> coloca = [&](std::size_t ci) {
        if (colocada[ci]) return;
        colocada[ci] = true;
        const std::string& pai = categorias[ci].pai;
        if (pai.empty()) {
            topo.push_back({true, ci});
        } else {
            const std::size_t pi = indice.at(pai);
            coloca(pi);
            filhos[pi].push_back({true, ci});
        }
    };
    std::set<std::string, std::less<>> nomesLinhas;
    for (std::size_t ri = 0; ri < linhas.size(); ++ri) {
        const DeclaracaoLinha& l = linhas[ri];
        if (l.nome.empty() || !nomesLinhas.insert(l.nome).second) {
            throw std::invalid_argument("Linha sem nome ou repetida na grade: " + l.nome);
        }
        if (l.categoria.empty()) {
            topo.push_back({false, ri});
            continue;
        }
        const auto it = indice.find(l.categoria);
        if (it == indice.end()) {
            throw std::invalid_argument("Categoria desconhecida na linha " + l.nome + ": " +
                                        l.categoria);
        }
        coloca(it->second);
        filhos[it->second].push_back({false, ri});
    }
    for (std::size_t ci = 0; ci < categorias.size(); ++ci) coloca(ci);

    // Widgets are created in display order: the focus chain, which Tab follows, is that order.
    std::function<void(const std::vector<Item>&, int, PropertyGridCategory*)> cria =
        [&](const std::vector<Item>& itens, int nivel, PropertyGridCategory* pai) {
            for (const Item& item : itens) {
                QWidget* widget = nullptr;
                if (item.categoria) {
                    auto* categoria = new PropertyGridCategory(categorias[item.indice], nivel, pai,
                                                               *this, conteudo_);
                    categorias_.push_back(categoria);
                    porNomeCategoria_.emplace(categoria->Nome(), categoria);
                    widget = categoria;
                    layout_->addWidget(widget);
                    if (pai)
                        pai->AdicionaFilho(widget);
                    else
                        topo_.push_back(widget);
                    cria(filhos[item.indice], nivel + 1, categoria);
                    continue;
                }
                const DeclaracaoLinha& declaracao = linhas[item.indice];
                auto* linha = new PropertyGridRow(declaracao, nivel + (declaracao.filha ? 1 : 0),
                                                  pai, *this, conteudo_);
                linha->DefineLarguraCabecalho(largura_);
                linha->SetDataSource(source_);
                linhas_.push_back(linha);
                porNomeLinha_.emplace(linha->Nome(), linha);
                layout_->addWidget(linha);
                if (pai)
                    pai->AdicionaFilho(linha);
                else
                    topo_.push_back(linha);
            }
        };
    cria(topo, 0, nullptr);
    layout_->addStretch(1);
    // Tab follows the rows' order even when the window created other controls meanwhile.
    QWidget* anterior = conteudo_;
    for (PropertyGridRow* linha : linhas_) {
        QWidget::setTabOrder(anterior, linha->Editor());
        anterior = linha->Editor();
    }
    AtualizaVisibilidade();
}

void DBPropertyGrid::SetDataSource(db::DataSource* source) {
    source_ = source;
    for (PropertyGridRow* linha : linhas_) linha->SetDataSource(source);
}

void DBPropertyGrid::SetLarguraCabecalho(int largura) {
    largura_ = largura;
    for (PropertyGridRow* linha : linhas_) linha->DefineLarguraCabecalho(largura);
}

PropertyGridRow& DBPropertyGrid::Linha(std::string_view nome) const {
    const auto it = porNomeLinha_.find(nome);
    if (it == porNomeLinha_.end()) {
        throw std::invalid_argument("Linha desconhecida na grade: " + std::string(nome));
    }
    return *it->second;
}

PropertyGridCategory& DBPropertyGrid::Categoria(std::string_view nome) const {
    const auto it = porNomeCategoria_.find(nome);
    if (it == porNomeCategoria_.end()) {
        throw std::invalid_argument("Categoria desconhecida na grade: " + std::string(nome));
    }
    return *it->second;
}

PropertyGridRow* DBPropertyGrid::FocaLinha(std::string_view nome) {
    PropertyGridRow& linha = Linha(nome);
    if (!linha.Visivel()) return nullptr;
    for (PropertyGridCategory* c = linha.Categoria(); c; c = c->Pai()) {
        if (!c->Visivel()) return nullptr;
    }
    for (PropertyGridCategory* c = linha.Categoria(); c; c = c->Pai()) c->Expande(true);
    linha.Editor()->setFocus(Qt::OtherFocusReason);
    ensureWidgetVisible(&linha, 0, 0);
    return &linha;
}

void DBPropertyGrid::expandeTodas(bool on) {
    for (PropertyGridCategory* categoria : categorias_) categoria->Expande(on);
}

void DBPropertyGrid::ExpandeTudo() {
    expandeTodas(true);
}

void DBPropertyGrid::RetraiTudo() {
    expandeTodas(false);
}

void DBPropertyGrid::MoveFoco(bool proxima) {
    // The focus chain holds only the editors of visible editable rows (read-only editors
    // take the focus by click only), in display order.
    focusNextPrevChild(proxima);
}

void DBPropertyGrid::AtualizaVisibilidade() {
    atualiza(topo_, true);
}

namespace {

// Only a change is applied: showing an item that is not hidden would polish it and lay it out
// at once, even while the grid is not on screen (as when it is declared), work its first show
// does anyway.
void poeVisivel(QWidget& item, bool visivel) {
    if (item.isHidden() == visivel) item.setVisible(visivel);
}

}  // namespace

void DBPropertyGrid::atualiza(const std::vector<QWidget*>& itens, bool mostra) {
    for (QWidget* item : itens) {
        if (auto* categoria = qobject_cast<PropertyGridCategory*>(item)) {
            const bool visivel = mostra && categoria->Visivel();
            poeVisivel(*categoria, visivel);
            atualiza(categoria->Filhos(), visivel && categoria->Expandida());
        } else if (auto* linha = qobject_cast<PropertyGridRow*>(item)) {
            poeVisivel(*linha, mostra && linha->Visivel());
        }
    }
}

bool DBPropertyGrid::viewportEvent(QEvent* event) {
    // Never wider than the view: a grid scrolls only up and down.
    if (event->type() == QEvent::Resize) conteudo_->setMaximumWidth(viewport()->width());
    return QScrollArea::viewportEvent(event);
}

PropertyGridRow* DBPropertyGrid::linhaDe(QWidget* widget) const {
    for (QWidget* w = widget; w && w != conteudo_; w = w->parentWidget()) {
        if (auto* linha = qobject_cast<PropertyGridRow*>(w)) {
            return linha->parentWidget() == conteudo_ ? linha : nullptr;
        }
    }
    return nullptr;
}

void DBPropertyGrid::focoMudou(QWidget* agora) {
    // A popup or a message box over the grid does not move the focus off its row.
    if (!agora || agora->window() != window()) return;
    PropertyGridRow* linha = linhaDe(agora);
    if (linha == focada_) return;
    PropertyGridRow* anterior = focada_;
    focada_ = linha;
    if (anterior) anterior->DefineFocada(false);
    if (linha) {
        linha->DefineFocada(true);
        ensureWidgetVisible(linha, 0, 0);
    }
    emit linhaFocadaMudou(linha);
}

}  // namespace korva::framework
