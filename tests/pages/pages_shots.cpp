// The picture of the tree statistics window for the documentation:
//   pages_shots OUT_DIR
// Opens the main window over the imported sample archive (a few articles
// marked and read, one with a note, so every counter says something) and
// grabs the statistics window's pixels. Runs on any Qt platform.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <fstream>

#include "../app/app_fixture.h"
#include "pages/ui/tree_statistic_window.h"
#include "shell/command_list.h"
#include "viewer/note_file.h"
#include "../app/when_modal.h"

namespace {

void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Marks every seventh article favourite, every fifth read, every third
// viewed, and gives the first a note.
void MarkSome(lrv::Catalogue& c, const lrv::Dirs& dirs) {
  int i = 0;
  for (lrv::CatalogueNode* category : c.Roots())
    for (lrv::CatalogueNode* sub : category->Children())
      for (lrv::CatalogueNode* article : sub->Children()) {
        if (i % 7 == 0) c.SetValue(article, lrv::ColState, "1");
        else if (i % 5 == 0) c.SetValue(article, lrv::ColState, "3");
        if (i % 3 == 0) c.SetValue(article, lrv::ColLook, "1");
        if (i == 0)
          if (auto note = lrv::NoteFileForArticle(dirs, article->Value(lrv::ColFileName))) {
            std::filesystem::create_directories(note->parent_path());
            std::ofstream(*note, std::ios::binary) << "note\r\n";
          }
        ++i;
      }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    fprintf(stderr, "usage: pages_shots OUT_DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  lrv::testing::SampleWindow sample;
  MarkSome(sample.c(), sample.f.services->dirs);
  bool saved = false;
  lrv::testing::WhenModal<lrv::TfmTreeStatistic>([&](lrv::TfmTreeStatistic& statistics) {
    Settle(300);
    saved = statistics.grab().save(out.filePath(QStringLiteral("tree-statistics.png")));
    statistics.btOk->click();
  });
  sample.w().commands().Execute("acTreeStat");
  return saved ? 0 : 1;
}
