// A flag column of the data grid shown as check boxes: a tick on a browsing row stores 1 or 0
// and posts it; a refused post leaves the row as it was; a row already in edit only takes the
// value; a read-only grid ticks nothing.

#include <gtest/gtest.h>

#include <QTest>

#include "db/abort.h"
#include "db/data_source.h"
#include "db/query.h"
#include "fixture.h"
#include "framework/controls/db_grid.h"

namespace korva::framework {
namespace {

// Each test starts with two rows, ids 1 and 2, both with ATIVO = 1 from addRow. They are shown in
// an active grid whose ATIVO column is a check column.
class CheckColumnTest : public testing::DemoSession {
  protected:
    void SetUp() override {
        DemoSession::SetUp();
        addRow(1, "Primeiro", "Descrição 1");
        addRow(2, "Segundo", "Descrição 2");
        query_.SetConnection(&connection_);
        query_.SetSQLText(
            "SELECT ID_MODELO_DOCUMENTO, NOME, ATIVO FROM KORVA.MODELO_DOCUMENTO "
            "ORDER BY ID_MODELO_DOCUMENTO");
        // The update table and key fields let the query write a posted row back to
        // KORVA.MODELO_DOCUMENTO by id, which is what a tick on a browsing row needs.
        query_.UpdateOptions().UpdateTableName = "KORVA.MODELO_DOCUMENTO";
        query_.UpdateOptions().KeyFields = "ID_MODELO_DOCUMENTO";
        query_.Open();
        source_.SetDataSet(&query_);
        grid_.SetDataSource(&source_);
        // The field is named here in lower case, while the SQL and ColumnOf use ATIVO, so the
        // match must ignore case.
        grid_.SetCheckFields({QStringLiteral("ativo")});
        // The grid must be the active window for the key clicks sent by tick to reach it.
        testing::showActive(grid_);
    }
    void TearDown() override {
        // The grid is detached first, so it no longer points at source_ while the query closes.
        grid_.SetDataSource(nullptr);
        query_.Close();
        DemoSession::TearDown();
    }

    // Space on the row's ATIVO cell, as the user ticks it.
    void tick(int row) {
        grid_.setFocus();
        grid_.setCurrentIndex(grid_.Model().index(row, grid_.Model().ColumnOf("ATIVO")));
        QTest::keyClick(&grid_, Qt::Key_Space);
    }
    Qt::CheckState shown(int row) {
        return grid_.Model()
            .data(grid_.Model().index(row, grid_.Model().ColumnOf("ATIVO")), Qt::CheckStateRole)
            .value<Qt::CheckState>();
    }

    db::Query query_;
    db::DataSource source_;
    DBGrid grid_;
};

TEST_F(CheckColumnTest, ATickOnABrowsingRowIsPostedAtOnce) {
    EXPECT_EQ(shown(0), Qt::Checked);
    // Index 2 is ATIVO, the third column of the SELECT.
    EXPECT_FALSE(grid_.Model().data(grid_.Model().index(0, 2), Qt::DisplayRole).isValid())
        << "a check box shows no text";
    tick(1);
    EXPECT_EQ(query_.State(), db::DataSetState::Browse);
    // Rows are ordered by id, so ticking row 1 unticks id 2, leaving exactly one row with ATIVO 0.
    EXPECT_EQ(countRows("ATIVO = 0"), 1);
    EXPECT_EQ(countRows("ID_MODELO_DOCUMENTO = 2 AND ATIVO = 0"), 1);
    EXPECT_EQ(shown(1), Qt::Unchecked);
    tick(1);
    // A second tick on the same row sets it back, so both rows hold 1 again.
    EXPECT_EQ(countRows("ATIVO = 1"), 2);
}

TEST_F(CheckColumnTest, ARefusedPostLeavesTheRowAsItWas) {
    // Abort in BeforePost refuses the post. The checks show the row back in Browse, still ticked,
    // with nothing written.
    query_.BeforePost = [](db::Query&) { db::Abort(); };
    tick(0);
    EXPECT_EQ(query_.State(), db::DataSetState::Browse);
    EXPECT_EQ(shown(0), Qt::Checked);
    EXPECT_EQ(countRows("ATIVO = 1"), 2);
}

TEST_F(CheckColumnTest, ARowInEditTakesTheValueAndStaysInEdit) {
    query_.First();
    query_.Edit();
    query_.FieldByName("NOME").SetAsString("Alterado");
    tick(0);
    EXPECT_EQ(query_.State(), db::DataSetState::Edit);
    // Row 0 had ATIVO 1, so the tick puts 0 into the field buffer while the edit stays open.
    EXPECT_EQ(query_.FieldByName("ATIVO").AsInteger(), 0);
    EXPECT_EQ(countRows("ATIVO = 1"), 2) << "nothing written before the post";
    query_.Post();
    EXPECT_EQ(countRows("NOME = 'Alterado' AND ATIVO = 0"), 1);
}

TEST_F(CheckColumnTest, AReadOnlyGridTicksNothing) {
    grid_.SetReadOnly(true);
    tick(0);
    EXPECT_EQ(query_.State(), db::DataSetState::Browse);
    EXPECT_EQ(shown(0), Qt::Checked);
    EXPECT_EQ(countRows("ATIVO = 1"), 2);
}

}  // namespace
}  // namespace korva::framework
