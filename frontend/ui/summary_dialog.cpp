/*
 * Shows a dose summary in a modeless dialog as a read-only table of nine rows and four columns,
 * with a notes line below. The caller fills it with showSummary and may show it again, since
 * closing only hides it. The rows array decides both the row labels and which figure each row
 * reads, and saving goes through the stored callback save_.
 */
#include "summary_dialog.h"

#include "decimal_text.h"
#include "fonts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct Row {
    const char* label;
    // A pointer to a member of DoseSummary; when it is null, the row reads
    // summary.maximum[maximum] instead.
    const SummaryFigure DoseSummary::*figure;
    int maximum; // -1, or the component whose maximum the row shows
};

// QT_TRANSLATE_NOOP only marks the labels for the translation tools under the SummaryDialog
// context; tr translates them when the dialog is built.
const Row rows[] = {
    {QT_TRANSLATE_NOOP("SummaryDialog", "中心（100 mm 電離箱）"), &DoseSummary::centre, -1},
    {QT_TRANSLATE_NOOP("SummaryDialog", "周辺 上面から 1 cm"), &DoseSummary::peripheryTop, -1},
    {QT_TRANSLATE_NOOP("SummaryDialog", "周辺 端から 1 cm"), &DoseSummary::peripherySide, -1},
    {QT_TRANSLATE_NOOP("SummaryDialog", "周辺 平均"), &DoseSummary::peripheryMean, -1},
    {QT_TRANSLATE_NOOP("SummaryDialog", "加重 1/3 中心 + 2/3 周辺"), &DoseSummary::weighted, -1},
    {QT_TRANSLATE_NOOP("SummaryDialog", "ファントム全体の平均"), &DoseSummary::phantomMean, -1},
    {QT_TRANSLATE_NOOP("SummaryDialog", "最大 Primary のセル"), nullptr, 0},
    {QT_TRANSLATE_NOOP("SummaryDialog", "最大 Scattered のセル"), nullptr, 1},
    {QT_TRANSLATE_NOOP("SummaryDialog", "最大 Total のセル"), nullptr, 2},
};

} // namespace

SummaryDialog::SummaryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("SummaryDialog");
    setModal(false);
    // The row count comes from rows; columns 0 to 2 hold the dose components and column 3 the
    // position.
    Table = new QTableWidget(static_cast<int>(std::size(rows)), 4, this);
    Table->setObjectName("SummaryTable");
    Table->setHorizontalHeaderLabels({tr("Primary"), tr("Scattered"), tr("Total"), tr("位置 x, y, z (mm)")});
    QStringList labels;
    for (const Row& row : rows)
        labels << tr(row.label);
    Table->setVerticalHeaderLabels(labels);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setFont(proportionalGothicFont(9));
    Notes = new QLabel(this);
    Notes->setObjectName("SummaryNotes");
    Notes->setWordWrap(true);
    Notes->setFont(proportionalGothicFont(9));
    SaveCsv = new QPushButton(tr("CSV 保存…"), this);
    SaveCsv->setObjectName("SummarySaveCsv");
    // Without this, pressing Enter in the dialog could press the save button.
    SaveCsv->setAutoDefault(false);
    auto* close = new QPushButton(tr("閉じる"), this);
    close->setObjectName("SummaryClose");
    // An empty save_ makes the click do nothing.
    connect(SaveCsv, &QPushButton::clicked, this, [this] {
        if (save_)
            save_();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveCsv);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    layout->addWidget(Notes);
    layout->addLayout(buttons);
}

void SummaryDialog::showSummary(const DoseSummary& summary, const DoseUnit& unit,
                                const QString& resultName)
{
    setWindowTitle(tr("線量サマリー  %1").arg(resultName));
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        const SummaryFigure& figure =
            rows[r].figure ? summary.*(rows[r].figure) : summary.maximum[rows[r].maximum];
        for (int c = 0; c < 3; ++c) {
            // An unavailable figure keeps this placeholder in all three dose columns.
            QString text = tr("グリッド外");
            if (figure.available)
                text = QString::fromStdString(figure.standardError
                                                  ? unit.textWithError(figure.dose[c], (*figure.standardError)[c])
                                                  : unit.text(figure.dose[c]))
                           .trimmed();
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(r, c, item);
        }
        QString where;
        // A figure without a position leaves column 3 empty, but an item is still set, so a
        // previous summary's position is replaced.
        if (figure.position)
            where = QStringLiteral("%1, %2, %3").arg(QString::fromStdString(decimalText((*figure.position)[0])),
                                                     QString::fromStdString(decimalText((*figure.position)[1])),
                                                     QString::fromStdString(decimalText((*figure.position)[2])));
        Table->setItem(r, 3, new QTableWidgetItem(where));
    }
    Table->resizeColumnsToContents();
    QString notes = unit.isMilligray()
                        ? tr("単位 mGy: 線量（空気カーマに対する比）× 入力した空気カーマ。")
                        : tr("単位 %: ファントムなしの時の、回転中心における空気カーマに対する百分率。");
    notes += tr(" 電離箱の体積は 10 × 100 × 10 mm（x, y, z）。最大のセルの位置は中心からの |x|, |y|, |z|"
                            "（8 つの鏡像すべて）。");
    // Whether the ± note appears depends only on the centre row having standard errors.
    if (summary.centre.standardError)
        notes += tr(" ± は標準誤差の上限（セルの σ の平均）。");
    Notes->setText(notes);
    // The table is sized to its content: header width plus the total column length plus a 40 px
    // margin, and the matching height. adjustSize then fits the dialog around it.
    const int width = Table->verticalHeader()->width() + Table->horizontalHeader()->length() + 40;
    const int height = Table->horizontalHeader()->height() + Table->verticalHeader()->length() + 4;
    Table->setMinimumSize(width - 20, height);
    adjustSize();
}
