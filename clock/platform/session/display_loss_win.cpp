// Windows has no display connection to lose: a session that ends says so
// through its own messages, which the clock answers by saving.

#include "clock/platform/session/display_loss.h"

namespace tikloom {

void RunAtDisplayLoss(void (*)()) {}

} // namespace tikloom
