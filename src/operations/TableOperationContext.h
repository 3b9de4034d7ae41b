#pragma once

class DataFileCommands;
class DocumentState;
class MainWindowControls;
class MeasureTable;
class Prompter;
class ToolsForm;

// What the operations that fill the table from the instrument work with:
// the link, the table and its document, the data file commands (which ask
// about unsaved changes), the user's prompts and the main window's
// controls. Each is owned elsewhere and outlives the operations.
struct TableOperationContext {
    ToolsForm& tools;
    MeasureTable& table;
    DocumentState& document;
    DataFileCommands& dataFiles;
    Prompter& prompter;
    MainWindowControls& controls;
};
