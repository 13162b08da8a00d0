// The grid's model over a dataset: a row whose description columns cannot be read is shown
// without them and the error reaches the user once, as an error box (never out of the
// painting); rows the dataset reads for its own needs reach the model.

#include "framework/controls/data_set_model.h"

#include <gtest/gtest.h>

#include <QTest>

#include "db/data_source.h"
#include "db/query.h"
#include "fixture.h"
#include "framework/controls/db_grid.h"
#include "motor_teste.h"

namespace korva::framework {
namespace {

class DataSetModelTest : public testing::DemoSession {
  protected:
    void SetUp() override {
        DemoSession::SetUp();
        query_.SetConnection(&connection_);
        query_.SetSQLText(
            "SELECT ID_MODELO_DOCUMENTO, NOME FROM KORVA.MODELO_DOCUMENTO "
            "ORDER BY ID_MODELO_DOCUMENTO");
        source_.SetDataSet(&query_);
    }
    void TearDown() override {
        query_.Close();
        DemoSession::TearDown();
    }

    db::Query query_;
    db::DataSource source_;
};

TEST_F(DataSetModelTest, ARowWhoseDescriptionFailsIsShownWithoutItAndTheErrorOnce) {
    addRow(1, "12", "Lido");
    addRow(2, "Segundo", "Falha");
    addRow(3, "Terceiro", "Falha");
    // The description of a row whose NOME is not a number cannot be read.
    query_.SetDeferredColumnsSQL(
        "SELECT TO_NUMBER(D.NOME) NUMERO FROM KORVA.MODELO_DOCUMENTO D "
        "WHERE D.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO");
    query_.Open();
    DBGrid grid;
    grid.SetDataSource(&source_);
    const DataSetModel& model = grid.Model();
    const int numero = model.ColumnOf("NUMERO");
    ASSERT_GE(numero, 0);

    testing::BoxResponder boxes({QMessageBox::Ok});
    EXPECT_EQ(model.data(model.index(0, numero), Qt::DisplayRole).toString(), "12");
    EXPECT_EQ(model.data(model.index(1, numero), Qt::DisplayRole).toString(), "");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "Segundo");
    grid.show();
    for (int i = 0; i < 5; ++i) {
        grid.viewport()->repaint();
        QTest::qWait(20);
    }
    QTest::qWait(100);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(testsupport::textoOracle(boxes.seen()[0].text.toStdString()),
              "ORA-01722: número inválido");
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
    grid.SetDataSource(nullptr);
}

TEST_F(DataSetModelTest, RowsReadByALocateThatFindsNothingReachTheModel) {
    for (int id = 1; id <= 5; ++id) addRow(id, "Modelo " + std::to_string(id), "");
    query_.FetchOptions().onDemand = true;
    query_.FetchOptions().rowsetSize = 2;
    query_.Open();
    DataSetModel model;
    model.SetDataSource(&source_);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(query_.Locate("ID_MODELO_DOCUMENTO", db::Value(9)));
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.data(model.index(4, 1), Qt::DisplayRole).toString(), "Modelo 5");
    model.SetDataSource(nullptr);
}

}  // namespace
}  // namespace korva::framework
