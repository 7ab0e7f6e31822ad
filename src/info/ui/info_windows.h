#pragma once
// The help menu's window commands as the window layer calls them: each
// makes its window, shows it modally and destroys it.

#include <string>

#include "info/contact.h"
#include "info/news_lists.h"

class QWidget;

namespace lrv {

class HelpViewer;
class Shell;

// acVersionNews (Features) and acShortCuts (HotKeys).
void ShowNewsWindow(info::NewsList list, HelpViewer& help, QWidget* parent = nullptr);
// acAdvices.
void ShowTipsWindow(const std::string& projectEmail, QWidget* parent = nullptr);
// acHowToBeAuthor, acSendBagsRep, acReviewsAndOffers.
void ShowContactWindow(info::ContactKind kind, Shell& shell, HelpViewer& help, const std::string& projectEmail,
                       QWidget* parent = nullptr);

}  // namespace lrv
