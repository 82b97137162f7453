/*
 * Ends the process through FatalAppExit when working memory runs out.
 */
#include "farfield/WorkArray.h"

#include "win32/FatalAppExit.h"

namespace dravenor {

void NotEnoughMemory()
{
    FatalAppExit(0, "Not enough memory");
}

} // namespace dravenor
