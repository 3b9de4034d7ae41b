#pragma once

#include <QByteArrayView>
#include <QString>

// The inputs the program takes from outside, each run on one arbitrary
// input and checked for what must hold whatever the bytes are. A target
// returns the empty text when everything held, otherwise a sentence saying
// what broke. The fuzzers run them under libFuzzer; the tests replay every
// stored input (seed corpus and found regressions) in the normal build.
namespace FuzzTargets {

// The receive path: a byte stream cut into bursts, each checked and
// dispatched into the reply flags, the instrument configuration, the model
// and the table. Input: a tolerance text, then the bursts, each a chunk.
QString receivePath(QByteArrayView input);
// The ".vk" reader, and the opening of a file into the table.
QString dataFile(QByteArrayView input);
// data/AdjData.ini as read at the adjustment-factor dialog's start.
QString adjData(QByteArrayView input);
// Settings cells: the stored port name and the tolerance text. Input: one
// selector byte, then the cell's text.
QString settingsCells(QByteArrayView input);

using Target = QString (*)(QByteArrayView);

} // namespace FuzzTargets
