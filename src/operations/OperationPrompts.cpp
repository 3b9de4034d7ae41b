#include "operations/OperationPrompts.h"

#include "link/ToolsForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"

namespace OperationPrompts {

bool CheckPortOpen(const ToolsForm& tools, Prompter& prompter) {
    if (tools.isPortOpen())
        return true;
    prompter.tell(PromptTitle(), PortNotOpen);
    return false;
}

} // namespace OperationPrompts
