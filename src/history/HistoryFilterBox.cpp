/*
 * Builds the History window's filter group box and turns its controls into a HistoryFilter. The
 * constructor lays out, in a grid, two checkable date edits, a result combo, five text boxes and a
 * checkbox, and sets the tab order. Pressing Enter in any text box emits searchRequested. filter()
 * reads the controls as they stand when called. It hands the document text to SetDocument, which
 * sets either the document id or the document path, never both.
 */
#include "history/HistoryFilterBox.h"

#include "archive/ArchivedReading.h"
#include "history/AccessibleCaption.h"
#include "history/HistoryDates.h"
#include "platform/Translated.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUuid>

namespace {
// Both date edits display this format; it changes only what is shown, not the QDate that filter()
// reads.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// Builds a date edit with a calendar popup, named so that it can be found by object name.
QDateEdit* dateEdit(const char* name, const QDate& date, QWidget* parent) {
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(DateFormat);
    return edit;
}
} // namespace

// Both document fields are cleared first, so a filter reused from an earlier call ends with at
// most one of them set.
void SetDocument(HistoryFilter& filter, const QString& text) {
    const QString document = text.trimmed();
    filter.documentId.clear();
    filter.documentPath.clear();
    const QUuid id = QUuid::fromString(document);
    // Text that parses as a UUID, with or without braces, is stored braceless as an id. Any other
    // text, including empty text, becomes the path.
    if (!id.isNull()) {
        filter.documentId = id.toString(QUuid::WithoutBraces);
        return;
    }
    // The tables never saved by the word the list shows for them; "Untitled"
    // itself finds them too.
    filter.documentPath = document == Translated(UntitledDocument) ? UntitledDocument : document;
}

HistoryFilterBox::HistoryFilterBox(QWidget* parent) : QGroupBox(tr("Filter"), parent) {
    setObjectName(QStringLiteral("HistoryFilterBox"));
    // Today's date is read once, so both default dates come from the same day.
    const QDate today = QDate::currentDate();

    FromCheck = new QCheckBox(tr("From:"), this);
    FromCheck->setObjectName(QStringLiteral("FromCheck"));
    FromCheck->setChecked(true);
    // The range starts DefaultDays (30) before today, so the default From date is today minus 30
    // days.
    FromDate = dateEdit("FromDate", today.addDays(-DefaultDays), this);
    ToCheck = new QCheckBox(tr("To:"), this);
    ToCheck->setObjectName(QStringLiteral("ToCheck"));
    ToCheck->setChecked(true);
    ToDate = dateEdit("ToDate", today, this);
    SetAccessibleCaption(FromCheck, FromCheck->text());
    SetAccessibleCaption(FromDate, FromCheck->text());
    SetAccessibleCaption(ToCheck, ToCheck->text());
    SetAccessibleCaption(ToDate, ToCheck->text());
    // Unchecking an end disables its date edit. Both start checked, so both edits start enabled.
    connect(FromCheck, &QCheckBox::toggled, FromDate, &QWidget::setEnabled);
    connect(ToCheck, &QCheckBox::toggled, ToDate, &QWidget::setEnabled);

    auto* grid = new QGridLayout(this);
    // Makes a captioned line edit whose Enter starts a search. The label goes in the given column
    // and the box in the next, spanning span columns.
    const auto textBox = [&](const char* name, const QString& caption, int row, int column,
                             int span = 1) {
        auto* label = new QLabel(caption, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setClearButtonEnabled(true);
        label->setBuddy(box);
        SetAccessibleCaption(box, caption);
        connect(box, &QLineEdit::returnPressed, this, &HistoryFilterBox::searchRequested);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1, 1, span);
        return box;
    };

    grid->addWidget(FromCheck, 0, 0);
    grid->addWidget(FromDate, 0, 1);
    grid->addWidget(ToCheck, 0, 2);
    grid->addWidget(ToDate, 0, 3);
    auto* resultLabel = new QLabel(tr("Result:"), this);
    ResultCombo = new QComboBox(this);
    ResultCombo->setObjectName(QStringLiteral("ResultCombo"));
    // "All" carries empty data, and filter() copies that into result, so no result is asked for.
    // OK and NG carry their untranslated words.
    ResultCombo->addItem(tr("All"), QString());
    ResultCombo->addItem(QStringLiteral("OK"), QStringLiteral("OK"));
    ResultCombo->addItem(QStringLiteral("NG"), QStringLiteral("NG"));
    resultLabel->setBuddy(ResultCombo);
    SetAccessibleCaption(ResultCombo, resultLabel->text());
    grid->addWidget(resultLabel, 0, 4);
    grid->addWidget(ResultCombo, 0, 5);

    ProductText = textBox("ProductText", tr("Product no. or name:"), 1, 0);
    // The document box starts in column 3 and spans to column 5, the width of the whole row.
    DocumentText = textBox("DocumentText", tr("Document:"), 1, 2, 3);
    DocumentText->setPlaceholderText(tr("file path, Untitled or document id"));
    StationText = textBox("StationText", tr("Station:"), 2, 0);
    OperatorText = textBox("OperatorText", tr("Operator:"), 2, 2);
    InstrumentText = textBox("InstrumentText", tr("Instrument:"), 2, 4);
    WithoutCheckCheck = new QCheckBox(tr("Taken without a valid check"), this);
    WithoutCheckCheck->setObjectName(QStringLiteral("WithoutCheckCheck"));
    SetAccessibleCaption(WithoutCheckCheck, WithoutCheckCheck->text());
    grid->addWidget(WithoutCheckCheck, 3, 1, 1, 3);
    // Only the columns holding editors stretch; label columns stay at their natural width.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);

    setTabOrder(FromCheck, FromDate);
    setTabOrder(FromDate, ToCheck);
    setTabOrder(ToCheck, ToDate);
    setTabOrder(ToDate, ResultCombo);
    setTabOrder(ResultCombo, ProductText);
    setTabOrder(ProductText, DocumentText);
    // The checkbox sits on row 3 but comes straight after the document box in the tab order, ahead
    // of the row-2 boxes.
    setTabOrder(DocumentText, WithoutCheckCheck);
    setTabOrder(WithoutCheckCheck, StationText);
    setTabOrder(StationText, OperatorText);
    setTabOrder(OperatorText, InstrumentText);
}

HistoryFilter HistoryFilterBox::filter() const {
    HistoryFilter f;
    // An unchecked end is passed as nullopt and leaves that side of the range open.
    SetDateRange(f, FromCheck->isChecked() ? std::optional(FromDate->date()) : std::nullopt,
                 ToCheck->isChecked() ? std::optional(ToDate->date()) : std::nullopt);
    f.product = ProductText->text().trimmed();
    SetDocument(f, DocumentText->text());
    f.station = StationText->text().trimmed();
    f.operatorName = OperatorText->text().trimmed();
    f.instrumentModel = InstrumentText->text().trimmed();
    // The result comes from the item data, not the shown text, so a translated "All" still gives
    // an empty result.
    f.result = ResultCombo->currentData().toString();
    f.withoutValidCheck = WithoutCheckCheck->isChecked();
    return f;
}
