#pragma once

#include <QIcon>
#include <QPixmap>

// One icon per function, whatever page its button is on: the dashboard, the
// editor, the learning page and the start page all ask here. Icons come from
// the pinned theme where it has a fitting coloured one and are drawn by the
// program otherwise (the theme's navigation and media arrows are light grey
// and would look disabled).
enum class FunctionIcon {
  CloseFile,
  EditVocabulary,  // the editor, and correcting the item being asked
  Toolbox,
  Diary,
  Search,
  LessonOverview,
  FileSettings,
  ImportCsv,
  ExportCsv,
  ExportHtml,
  Print,
  DeleteStatistics,
  CharacterTable,
  BackToDashboard,
  Cancel,
  AddLesson,
  DeleteLessons,
  RenameLesson,
  SplitLesson,
  MergeLessons,
  FirstItem,
  PreviousItem,
  NextItem,
  LastItem,
  AddItem,
  DeleteItem,
  Play,
  Stop,
  PasteImage,
  CopyToClipboard,
  RunCommand,
  CheckAnswer,
  LearningTime24Hours,
  LearningTime72Hours,
  InQueue,
  Unlearned,
  // The buttons beside lists and grids of the dialogs.
  MoveUp,
  MoveDown,
  SearchUpwards,
  SearchDownwards,
  ChooseFile,
  UseCurrentFile,
  InsertRow,
  ClearLine,
};

QIcon functionIcon(FunctionIcon which);
QPixmap functionPixmap(FunctionIcon which, int size);

// Icon sizes at display scale `scale`: the buttons of the pages' tool bars,
// and the smaller buttons beside grids and fields (never below 16 pixels).
int toolBarIconSize(double scale);
int smallButtonIconSize(double scale);
