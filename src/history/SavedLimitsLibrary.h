#pragma once

#include "controlchart/LimitsLibrary.h"

#include <functional>
#include <memory>

class SharedArchive;

// The chart window's limits library kept in the archive the plant's
// stations share (the plant server's when install.ini names one): saved by
// `station` and the operator `operatorName` gives at that moment.
LimitsLibrary SavedLimitsLibrary(std::shared_ptr<SharedArchive> archive, QString station,
                                 std::function<QString()> operatorName);
