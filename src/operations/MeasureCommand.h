#pragma once

#include "operations/TableOperationContext.h"

#include <QObject>
#include <QPointer>

class MeasureForm;
class MeasureSelectForm;

// "Measure(M)": opens the measurement dialog, first asking whether to start
// a new table when the table already belongs to a document.
class MeasureCommand : public QObject {
    Q_OBJECT
public:
    explicit MeasureCommand(const TableOperationContext& context, QObject* parent = nullptr);
    ~MeasureCommand() override;

    // The handler of Menu_Measure.
    void Menu_Measure();

    // The dialogs while they are open (null otherwise).
    MeasureForm* measureForm() const;
    MeasureSelectForm* selectForm() const;

Q_SIGNALS:
    // The table was emptied for a new untitled document.
    void tableCleared();

private:
    void showMeasureForm();
    void OnNewFileChosen();
    void OnAddChosen();
    void OnSelectFormClosed();

    TableOperationContext context_;
    QPointer<MeasureForm> measureForm_;
    QPointer<MeasureSelectForm> selectForm_;
};
