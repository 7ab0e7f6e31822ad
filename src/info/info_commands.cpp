/*
 * Holds the fixed table of help-menu command texts and a lookup by command name. The table is a
 * function-local static built on first call, so the returned reference and any row pointer stay
 * valid for the rest of the program. Each row's fields are views of string literals.
 */
#include "info/info_commands.h"

namespace lrv::info {

const std::vector<InfoCommandText>& InfoCommandTexts() {
  static const std::vector<InfoCommandText> commands = {
      {"acVersionNews", "Что &нового в версии?", "Что нового в этой версии", ""},
      {"acShortCuts", "&Горячие клавиши", "Список горячих клавиш", ""},
      {"acAdvices", "Полезные &советы", "Читать полезные советы", ""},
      {"acSendArticleByMail", "Отправить свою стать&ю",
       "Сделать свой вклад в развитие проекта - отправить свою работу", ""},
      {"acProjectHome", "&Перейти на сайт проекта", "Перейти на web-сайт проекта", ""},
      {"acSayToFriend", "&Сообщить другу о проекте...", "Рассказать об этом проекте по электронной почте", ""},
      {"acSendBagsRep", "Написать о найденной о&шибке",
       "Сообщить разработчику о найденной ошибке в программе или статье", ""},
      {"acReviewsAndOffers", "&Отзывы и предложения",
       "Высказать разработчику свои отзывы и предложения по улучшению", ""},
      {"acHelp", "&Вызов справки", "Показать содержание справки", "F1"},
      {"acAbout", "О програ&мме...", "Сведенья о программе", ""},
      {"acHowToBeAuthor", "Как с&тать автором?", "Как попасть в список авторов", ""},
      {"acGetNews", "Узнать &новости", "Узнать последние новости проекта", ""},
  };
  return commands;
}

// Walks the rows in table order and returns the first whose name matches exactly, case included.
// The pointer points into the static table, so a caller may keep it.
const InfoCommandText* FindInfoCommand(std::string_view name) {
  for (const auto& command : InfoCommandTexts())
    if (command.name == name) return &command;
  return nullptr;
}

}  // namespace lrv::info
