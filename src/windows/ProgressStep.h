#pragma once

// The upload's progress bar runs from 0 to 20000 and advances one step per
// record received.
namespace UploadProgress {

constexpr int Maximum = 20000;

// Maximum / storedCount rounded to the nearest integer, halves to the even
// one (40000 records or more give 0: the bar does not move). 0 for a count
// of 0 or less, which never gets as far as the bar.
int ProgressStep(int storedCount);

// The bar's next value: one step on, but not past the maximum.
int advance(int value, int step);

} // namespace UploadProgress
