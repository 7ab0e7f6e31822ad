#pragma once
// The update window TfmGetNewArticles: the internet mode on its first tab,
// the local mode (an archive unpacked into BaseDir by hand) on its second.
// The order of work is the core's UpdateWorkflow; the window shows what it
// reports, gives it a pause that the cancel button cuts short, keeps the
// proxy boxes and "Proxy.ini" in step, and ends every run that added
// articles the way other catalogue edits end.

#include <QDialog>
#include <functional>
#include <memory>

#include "update/update_workflow.h"

class QCheckBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace lrv {

class WindowShell;

class TfmGetNewArticles : public QDialog, private UpdateView {
  Q_OBJECT
 public:
  // Opening: the first tab, "Proxy.ini" read, the result list cleared and
  // its page brought forward.
  explicit TfmGetNewArticles(WindowShell& shell);
  ~TfmGetNewArticles() override;

  // The wait of each cancellation check (tests shorten it).
  int pauseMilliseconds = kCancelCheckPauseMs;
  // Told when a run has ended (tests).
  std::function<void(const UpdateReport&)> RunEnded;

  QTabWidget* PageControl;
  // First tab.
  QLabel* lb2;
  QLabel* lb3;
  QLabel* lb4;
  QLabel* imDownload;
  QLabel* lb_n_from_m;
  QLabel* lbCurFileName;
  QProgressBar* pbDownload;
  QProgressBar* pbCurFile;
  QLabel* lbStatus;
  QCheckBox* cbUseProxy;
  QLineEdit* edProxy;
  QLabel* lbProxyColon;
  QLineEdit* edProxyPort;
  // Second tab.
  QLabel* lbFName;
  QLabel* lb_n_from_m2;
  QProgressBar* pbNew1;
  QProgressBar* pbNew2;
  // Buttons.
  QPushButton* btOk;
  QPushButton* btCancel;
  QPushButton* btHelp;

  bool Running() const { return running_; }

 public slots:
  // Esc and the title bar's close: what the cancel button does.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildInternetPage();
  QWidget* BuildLocalPage();
  void btOkClick();
  void btCancelClick();
  void cbUseProxyClick();
  void Pause(int milliseconds, const std::atomic<bool>& cancel);
  void RecordAddedArticles();
  void ShowSkippedLines(const UpdateReport& report);
  void SaveProxy();

  // UpdateView.
  void ProcessMessages() override;
  void ShowStage(int stage) override;
  void ShowRunning(bool running) override;
  void ShowCurrentFile(const std::string& fileName) override;
  void ShowStatus(const std::string& text) override;
  void ShowFileProgress(std::int64_t received, std::int64_t total) override;
  void ShowOverall(int position, int maximum) override;
  void ShowCounter(int position, int maximum) override;
  void ShowProjectHome() override;
  void ShowResultAdded(const CatalogueNode& article) override;
  void ShowLocalRunning(bool running) override;
  void ShowLocalProgress(int position, int maximum, const std::string& fileName) override;

  WindowShell& w_;
  std::unique_ptr<UpdateWorkflow> workflow_;
  QEventLoop* pauseLoop_ = nullptr;
  bool running_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace lrv
