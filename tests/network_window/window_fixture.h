#pragma once
// A network window on the offscreen platform with the worked example open
// and its error box captured.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "network_table/column_labels.h"
#include "network_window/shell/network_window.h"
#include "worked_example.h"

namespace esgotos::network_window::testing {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        window_ = std::make_unique<NetworkWindow>();
        window_->showError = [this](const QString& text) { errors_ << text; };
        window_->csvParameters = {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}};
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void OpenExample() {
        ASSERT_TRUE(window_->OpenFile(WriteFile(Path("rede.csv"), QByteArray::fromStdString(network::kExampleInput))));
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    ProjectDocument* document() const { return window_->document(); }
    ProjectTableModel* model() const { return window_->model(); }
    QString Cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    // The text shown in a row under a result column of the batch table.
    QString ResultCell(int row, const char* name) const;

    // Types into a cell through the view, as a user would, ending with Enter.
    void TypeInto(int row, int column, const QString& text);

    QTemporaryDir dir_;
    std::unique_ptr<NetworkWindow> window_;
    QStringList errors_;
};

}  // namespace esgotos::network_window::testing
