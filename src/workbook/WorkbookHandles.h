#pragma once

#include <QString>

class WorkbookClient;
class WorkbookJob;

// The spreadsheet application, the workbook and its first worksheet, held
// for one export or one report. Only one set is in use at a time (the main
// window is disabled meanwhile).
struct WorkbookHandles {
    WorkbookClient* application = nullptr;
    int workbook = 0; // 0: none open; cell operations address its first worksheet
    // How the template came: "opened", "created" (a blank workbook saved
    // under the template's name) or "created-unsaved" (it could not be saved
    // there; templateNote says why).
    QString templateHow;
    QString templateNote;
};

// Adds to the job: start the office, then open the template folder/name.xls,
// or create a blank workbook and save it under that name.
void OpenTemplateWorkbook(WorkbookJob& job, WorkbookHandles& handles, const QString& folder,
                          const QString& name);
// Adds a final step to the job: close the workbook without saving it (a
// failure is absorbed) and drop the handles.
void CloseWorkbook(WorkbookJob& job, WorkbookHandles& handles);
