#pragma once

#include "archive/HistoryFilter.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The History window's filter: a date range (local dates, each end may be
// switched off), a part of the product no. or name, the document, the
// station, operator and instrument as the archive holds them, and the
// result. Empty boxes match everything.
class HistoryFilterBox : public QGroupBox {
    Q_OBJECT
public:
    // The date range starts `DefaultDays` before today and ends today.
    static constexpr int DefaultDays = 30;

    explicit HistoryFilterBox(QWidget* parent = nullptr);

    QCheckBox* FromCheck;
    QDateEdit* FromDate;
    QCheckBox* ToCheck;
    QDateEdit* ToDate;
    QLineEdit* ProductText;
    QLineEdit* DocumentText;
    QLineEdit* StationText;
    QLineEdit* OperatorText;
    QLineEdit* InstrumentText;
    QComboBox* ResultCombo;
    QCheckBox* WithoutCheckCheck;

    // What the controls ask for now.
    HistoryFilter filter() const;

Q_SIGNALS:
    // Enter was pressed in a text box.
    void searchRequested();
};

// The document part of a filter from the text of its box: a document id
// (a UUID) picks that document, any other text every document kept under
// that path ("Untitled", or the word the list shows in its place, for the
// tables never saved).
void SetDocument(HistoryFilter& filter, const QString& text);
