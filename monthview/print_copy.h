#pragma once
// The month as the view shows it, copied into a second model that a printer or a PDF can
// lay out at the paper's proportions while the screen keeps its own layout. The copy
// leaves out what only means something on the screen: today's colour, the clicked cell,
// the highlighted range and the selected period.

#include "monthview/month_grid.h"

namespace velmo {

// `copy` is a fresh model; it resolves system colours through `shown`, which must outlive
// it. The copy stays suspended: the caller sets the control size, then resumes it.
void copyMonthForPrint(const TKvMCalModel& shown, TKvMCalModel& copy);

}  // namespace velmo
