#pragma once
// Runs `act` on the search window as soon as it shows modally, then closes
// it. Polls, because other work of the window (the browser loading its
// first page) may run pending timers before the command opens the window.
// When no search window appears within 5 s, any other modal window is
// closed and `act` never runs: the caller's checks then fail.
#include <QPushButton>
#include <functional>

#include "../app/when_modal.h"
#include "search/ui/search_window.h"

namespace lrv::testing {

inline void WhenSearchOpens(std::function<void(TfmSearch&)> act) {
  WhenModal<TfmSearch>([act](TfmSearch& form) {
    act(form);
    if (form.isVisible()) form.btCancel->click();
  });
}

}  // namespace lrv::testing
