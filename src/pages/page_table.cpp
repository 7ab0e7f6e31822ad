/*
 * Holds the fixed page table, giving each generated page a title, a file name and search terms,
 * and looks rows up by title or by file. Titles and terms are written as UTF-8 literals;
 * BuildPageTable converts them once with text::Ansi on first use, while file names are kept as
 * written. PageFileForTitle, GeneratedPageTitle and PageKeywords all read that one static table,
 * compare case-insensitively and take the first matching row. Because the two authors rows share a
 * file, a lookup by file finds the authors list's title.
 */
#include "pages/page_table.h"

#include "base/text.h"

namespace lrv::pages {
namespace {

// Search terms of each page, written into the page's keywords line and its
// title picture's caption. Only their role matters to the program.
constexpr const char* kGeneralTerms =
    "программирование, статьи, архив статей, исходный код, примеры кода, алгоритмы, "
    "структуры данных, компилятор, отладка, отладчик, оптимизация, библиотека, модуль, "
    "функция, процедура, класс, объект, интерфейс, переменная, массив, строка, указатель, "
    "память, поток, файл, исключение, обработка ошибок, тестирование, рефакторинг, "
    "документация, programming, articles, source code, code samples, algorithms, "
    "data structures, compiler, debugging, optimization, library, module, function, class, "
    "object, interface, tutorial, how-to";
// Terms of the "Базы данных" row only.
constexpr const char* kDatabaseTerms =
    "базы данных, СУБД, SQL, запрос, таблица, столбец, строка таблицы, первичный ключ, "
    "внешний ключ, индекс, составной индекс, B-дерево, план выполнения, оптимизатор запросов, "
    "транзакция, уровень изоляции, блокировка, взаимоблокировка, оптимистическая блокировка, "
    "хранимая процедура, триггер, представление, курсор, соединение таблиц, JOIN, LEFT JOIN, "
    "подзапрос, EXISTS, GROUP BY, HAVING, ORDER BY, агрегатные функции, оконные функции, "
    "нормализация, денормализация, схема данных, миграция, резервная копия, репликация, "
    "журнал транзакций, ODBC, ADO, BDE, dbExpress, InterBase, Firebird, Paradox, dBase, "
    "Access, MySQL, PostgreSQL, SQLite, Oracle, MS SQL Server, database, DBMS, query, table, "
    "column, row, primary key, foreign key, index, composite index, B-tree, execution plan, "
    "query optimizer, transaction, isolation level, lock, deadlock, optimistic locking, "
    "stored procedure, trigger, view, cursor, outer join, subquery, aggregate functions, "
    "window functions, normalization, schema, replication, backup, TDataSet";
// Terms of the "Графика и Игры" row only.
constexpr const char* kGraphicsTerms =
    "графика, компьютерная графика, игры, игровой цикл, растровая графика, пиксель, палитра, "
    "цвет, RGB, HSV, альфа-смешивание, прозрачность, двойная буферизация, мерцание, "
    "алгоритм Брезенхема, отрезок, окружность, заливка, спрайт, анимация, столкновения, "
    "физика, конечный автомат, трёхмерная графика, матрица поворота, кватернион, Z-буфер, "
    "камера, текстура, шейдер, OpenGL, DirectX, Canvas, TBitmap, graphics, games, game loop, "
    "raster graphics, pixel, palette, alpha blending, double buffering, sprite, animation, "
    "collision detection, 3D graphics, rotation matrix, quaternion, z-buffer, texture, "
    "rendering";
// Terms of the "Интернет и Сети" row only.
constexpr const char* kInternetTerms =
    "интернет, сети, сеть, сокеты, сокет, TCP, UDP, IP, IPv6, протокол, HTTP, HTTPS, FTP, "
    "SMTP, POP3, DNS, URL, адрес, порт, клиент, сервер, TCP-сервер, рукопожатие TCP, "
    "датаграмма, заголовки HTTP, коды состояния HTTP, ETag, кэширование, прокси, "
    "прокси-сервер, cookies, сессия, загрузка файла, скачивание, HTML, экранирование HTML, "
    "CSS, JavaScript, XML, JSON, веб-сервер, веб-страница, браузер, электронная почта, "
    "шифрование, SSL, TLS, неблокирующий ввод-вывод, select, poll, WinSock, Indy, TIdHTTP, "
    "TClientSocket, TServerSocket, internet, networks, network, sockets, socket, protocol, "
    "client, server, TCP handshake, datagram, HTTP headers, HTTP status codes, caching, proxy, "
    "proxy server, session, download, upload, HTML escaping, web server, web page, browser, "
    "e-mail, encryption, non-blocking I/O, WinInet, WebSocket, REST, API, веб-службы";
// Terms of the "Компоненты и Классы" row only.
constexpr const char* kComponentTerms =
    "компоненты, классы, компонент, класс, объект, наследование, полиморфизм, инкапсуляция, "
    "абстрактный класс, интерфейс, конструктор, деструктор, виртуальный метод, "
    "перекрытие метода, свойство, событие, обработчик события, метод, поле, видимость, "
    "published, инварианты класса, композиция, агрегация, шаблон проектирования, "
    "фабричный метод, одиночка, наблюдатель, стратегия, адаптер, декоратор, итератор, "
    "подсчёт ссылок, умные указатели, правило пяти, время жизни объекта, владелец, родитель, "
    "визуальный компонент, невизуальный компонент, пакет компонентов, редактор свойств, "
    "регистрация компонента, RTTI, VCL, TComponent, TControl, TWinControl, TGraphicControl, "
    "TCustomControl, TPersistent, TObject, TList, TStringList, components, classes, component, "
    "object, inheritance, polymorphism, encapsulation, abstract class, constructor, "
    "destructor, virtual method, override, property, event, event handler, method, field, "
    "class invariants, composition, design patterns, factory method, singleton, observer, "
    "strategy, iterator, reference counting, smart pointers, rule of five";
// Terms of the "Мультимедиа" row only.
constexpr const char* kMultimediaTerms =
    "мультимедиа, звук, видео, аудио, WAV, MP3, MIDI, AVI, кодек, микшер, громкость, "
    "воспроизведение, запись звука, проигрыватель, DirectSound, DirectShow, MCI, TMediaPlayer, "
    "multimedia, sound, video, audio, codec, mixer, volume, playback, recording, media player";
// Terms of the "ОС и Железо" row only.
constexpr const char* kSystemTerms =
    "операционная система, ОС, железо, устройства, Windows, процесс, запуск процесса, поток, "
    "многопоточность, пул потоков, условные переменные, мьютекс, семафор, критическая секция, "
    "синхронизация, взаимная блокировка, ядро процессора, число ядер, память, стек и куча, "
    "отображение файла в память, виртуальная память, выравнивание данных, порядок байтов, "
    "прерывание, драйвер, последовательный порт, COM-порт, принтер, диск, реестр, службы, "
    "сигналы, системные вызовы, WinAPI, CreateProcess, CreateThread, WaitForSingleObject, "
    "VirtualAlloc, operating system, OS, hardware, devices, process, process spawn, thread, "
    "multithreading, thread pool, condition variables, mutex, semaphore, critical section, "
    "synchronization, CPU cores, memory, stack and heap, memory mapping, virtual memory, "
    "data alignment, endianness, interrupt, driver, serial port, printer, disk, registry, "
    "system calls, таймер, timer";
// Terms of the "Программа и Интерфейс" row only.
constexpr const char* kApplicationTerms =
    "приложение, программа, интерфейс пользователя, окно, форма, диалог, главное меню, "
    "контекстное меню, панель инструментов, строка состояния, горячие клавиши, команды, "
    "действия, TAction, TActionList, отмена и повтор, undo, redo, индикатор выполнения, "
    "длительная операция, отмена по Esc, проверка ввода, положение окна, сохранение настроек, "
    "INI-файлы, подсказки, перетаскивание, drag and drop, буфер обмена, фокус ввода, "
    "модальное окно, MDI, SDI, многоязычность, локализация, application, program, "
    "user interface, UI, window, form, dialog, main menu, context menu, toolbar, status bar, "
    "hotkeys, shortcuts, actions, undo and redo, progress bar, long operation, cancel, "
    "input validation, window placement, settings, INI files, hints, clipboard";
// Terms of the "Рабочий стол" row only.
constexpr const char* kDesktopTerms =
    "рабочий стол, ярлык, значок, обои, панель задач, область уведомлений, трей, меню Пуск, "
    "автозагрузка, заставка, desktop, shortcut, icon, wallpaper, taskbar, notification area, "
    "tray icon, start menu, autostart, screensaver";
// Terms of the "Синтаксис" row only.
constexpr const char* kSyntaxTerms =
    "синтаксис, язык программирования, Pascal, Object Pascal, Delphi, C, C++, оператор, "
    "выражение, условный оператор, if, case, switch, циклы, for, while, repeat, break, "
    "continue, goto, переменные, константы, типы данных, целые числа, вещественные числа, "
    "логический тип, символ, строки, строки C, UTF-8, форматирование строк, массивы, "
    "динамический массив, записи, структуры, множества, перечисления, указатели, ссылки, "
    "висячие ссылки, процедуры, функции, параметры, передача по ссылке, перегрузка, рекурсия, "
    "область видимости, модули, директивы компилятора, приведение типов, исключения, try, "
    "except, finally, шаблоны, обобщения, лямбда-выражения, операторы присваивания, syntax, "
    "programming language, statement, expression, conditional, loops, variables, constants, "
    "data types, integers, floating point, boolean, char, strings, C strings, "
    "string formatting, arrays, dynamic arrays, records, structs, sets, enumerations, "
    "pointers, references, dangling references, procedures, functions, parameters, "
    "overloading, recursion, scope, units, compiler directives, type casting, exceptions, "
    "generics, templates, lambdas, with, uses";
// Terms of the "Технологии" row only.
constexpr const char* kTechnologyTerms =
    "технологии, OLE, COM, DCOM, ActiveX, автоматизация, OLE Automation, Microsoft Office, "
    "Word, Excel, Outlook, PowerPoint, IDispatch, IUnknown, интерфейсы COM, библиотека типов, "
    "CreateOleObject, Variant, регистрация сервера, внедрение объектов, связывание объектов, "
    "DDE, буфер обмена, шаблон MVC, модель-представление, сериализация, версионный формат, "
    "technologies, automation server, office automation, type library, COM interfaces, "
    "COM server, embedding, linking, serialization, MVC, model-view-controller, "
    "ActiveX control, Variant arrays, Excel automation";
// Terms of the "Файловая система" row only.
constexpr const char* kFileTerms =
    "файловая система, файлы, каталоги, папки, путь, имя файла, расширение, атрибуты файла, "
    "маска файлов, поиск файлов, обход каталогов, чтение строк, запись файла, "
    "атомарное сохранение, концы строк, CR LF, двоичные записи, текстовый файл, "
    "типизированный файл, потоки, TFileStream, TStringList, FindFirst, FindNext, CRC32, "
    "контрольная сумма, INI-файл, временный файл, file system, files, folders, directories, "
    "path, file name, extension, file attributes, file masks, directory walk, read lines, "
    "write file, atomic save, line endings, binary records, text file, checksum, "
    "удаление файлов, rename";
// Follow the general terms on both authors pages.
constexpr const char* kAuthorTerms =
    "авторы, автор статьи, список авторов, рейтинг авторов, работы авторов, публикации, "
    "как стать автором, прислать статью, авторские статьи, authors, author, list of authors, "
    "authors rating, contributors, publications, write an article, submit an article, "
    "contributing";

// One row as written in the source: UTF-8 title and terms, with a file name stored as it is.
struct Row {
  const char* title;
  const char* file;
  const char* keywords;  // nullptr: the general terms and the authors terms
};

// Order matters: every lookup returns the first match, PageKeywords falls back to row 0, and
// "_authors_.html" by file resolves to "Все авторы" because that row precedes the rating. Each
// title here is also one that pages build headings and file names from.
constexpr Row kRows[kPageTableRows] = {
    {"Все статьи", "_all_articles_.html", kGeneralTerms},
    {"Базы данных", "_db_.html", kDatabaseTerms},
    {"Графика и Игры", "_graphic_.html", kGraphicsTerms},
    {"Интернет и Сети", "_internet_.html", kInternetTerms},
    {"Компоненты и Классы", "_comps_.html", kComponentTerms},
    {"Мультимедиа", "_multimedia_.html", kMultimediaTerms},
    {"ОС и Железо", "_os_.html", kSystemTerms},
    {"Программа и Интерфейс", "_app_.html", kApplicationTerms},
    {"Рабочий стол", "_desktop_.html", kDesktopTerms},
    {"Синтаксис", "_syntax_.html", kSyntaxTerms},
    {"Технологии", "_tech_.html", kTechnologyTerms},
    {"Файловая система", "_files_.html", kFileTerms},
    {"Все авторы", "_authors_.html", nullptr},
    {"Рейтинг авторов", "_authors_.html", nullptr},
};

// Keeps what follows the last slash or backslash: "dir\_db_.html" and "dir/_db_.html" both give
// "_db_.html". An address with neither is returned whole.
std::string_view AddressFileName(std::string_view address) {
  const size_t slash = address.find_last_of("\\/");
  return slash == std::string_view::npos ? address : address.substr(slash + 1);
}

}  // namespace

// The table is built on the first call as a function-local static, and the reference returned
// stays valid for the rest of the run.
const PageTable& BuildPageTable() {
  static const PageTable table = [] {
    PageTable t;
    // Built once for both authors rows: the general terms, then ", ", then the authors terms.
    const std::string authorsKeywords = text::Ansi(kGeneralTerms) + ", " + text::Ansi(kAuthorTerms);
    for (int i = 0; i < kPageTableRows; ++i)
      t[i] = {text::Ansi(kRows[i].title), kRows[i].keywords ? text::Ansi(kRows[i].keywords) : authorsKeywords,
              kRows[i].file};
    return t;
  }();
  return table;
}

// Titles are compared with the table's converted ANSI titles, ignoring case; "Рейтинг авторов"
// gives "_authors_.html", and a title without a row gives the temporary page file.
std::string PageFileForTitle(std::string_view title) {
  for (const auto& row : BuildPageTable())
    if (text::EqualsNoCase(row.Title, title)) return row.PageFile;
  return std::string(kTempPageFile);
}

// Only the file name of the address is compared, so any folder in front of it is ignored. An
// unknown file gives an empty title.
std::string GeneratedPageTitle(std::string_view address) {
  const std::string_view file = AddressFileName(address);
  for (const auto& row : BuildPageTable())
    if (text::EqualsNoCase(row.PageFile, file)) return row.Title;
  return {};
}

// A title without a row gets row 0's keywords, the general terms of "Все статьи".
std::string PageKeywords(std::string_view title) {
  for (const auto& row : BuildPageTable())
    if (text::EqualsNoCase(row.Title, title)) return row.Keywords;
  return BuildPageTable()[0].Keywords;
}

}  // namespace lrv::pages
