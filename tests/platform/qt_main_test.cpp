// Runs the Qt-side platform tests, one QtTest class per service.
#include <QApplication>
#include <QtTest>

int RunQtTextTests(int argc, char** argv);
int RunQtPrompterTests(int argc, char** argv);
int RunQtSingleInstanceTests(int argc, char** argv);
int RunQtHttpClientTests(int argc, char** argv);
int RunQtShellTests(int argc, char** argv);
int RunQtHelpViewerTests(int argc, char** argv);

// Each Run function returns the QTest::qExec failure count for one class, so every class runs even
// after an earlier one fails.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failed = 0;
  failed += RunQtTextTests(argc, argv);
  failed += RunQtPrompterTests(argc, argv);
  failed += RunQtSingleInstanceTests(argc, argv);
  failed += RunQtHttpClientTests(argc, argv);
  failed += RunQtShellTests(argc, argv);
  failed += RunQtHelpViewerTests(argc, argv);
  // Any nonzero total becomes exit code 1.
  return failed == 0 ? 0 : 1;
}
