#pragma once
// The dose summary of the loaded result in a small window beside the results window: the
// centre and periphery figures, the weighted figure, the mean over the phantom and the
// maximum cells, in the results window's unit, with standard errors when the run's sidecar is
// loaded. Its "CSV…" button saves the same figures.

#include "dose_summary.h"
#include "dose_unit.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class SummaryDialog : public QDialog {
    Q_OBJECT
public:
    explicit SummaryDialog(QWidget* parent);

    // Shows the figures of `resultName`.
    void showSummary(const DoseSummary& summary, const DoseUnit& unit, const QString& resultName);
    // What "CSV…" does (the results window's summary export).
    void setSaveAction(std::function<void()> save) { save_ = std::move(save); }

    QTableWidget* Table;
    QLabel* Notes;
    QPushButton* SaveCsv;

private:
    std::function<void()> save_;
};
