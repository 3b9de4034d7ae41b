/*
 * Tells the user, under the common prompt title, when the port is closed, and reports whether
 * commands may go out.
 */
#include "operations/OperationPrompts.h"

#include "link/ToolsForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"

namespace OperationPrompts {

bool CheckPortOpen(const ToolsForm& tools, Prompter& prompter) {
    if (tools.isPortOpen())
        return true;
    prompter.tell(PromptTitle(), Translated(PortNotOpen));
    return false;
}

} // namespace OperationPrompts
