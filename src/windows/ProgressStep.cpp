#include "windows/ProgressStep.h"

#include <algorithm>

namespace UploadProgress {

int ProgressStep(int storedCount) {
    if (storedCount <= 0)
        return 0;
    // In integers, so that an exact half is recognised as one.
    const int quotient = Maximum / storedCount;
    const int twiceRemainder = 2 * (Maximum % storedCount);
    if (twiceRemainder > storedCount || (twiceRemainder == storedCount && quotient % 2 == 1))
        return quotient + 1;
    return quotient;
}

int advance(int value, int step) {
    return std::min(value + step, Maximum);
}

} // namespace UploadProgress
