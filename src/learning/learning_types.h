#pragma once

#include <QString>

#include <vector>

// One entry of a running learning phase.
struct TLearningItem {
  int VocabularyID = 0;
  bool CorrectFirst = false;   // first answer correct (classic)
  bool AcceptedFirst = false;  // first answer wrong but accepted by the learner (classic)
  bool WrongFirst = false;     // first answer wrong and not accepted (classic)
  QString Direction = QStringLiteral("1");  // "1" or "2": how this item is asked in this phase
  bool Done = false;                        // needs no more asking (classic)
  int Attempts = 0;                         // answers given so far (classic)

  bool operator==(const TLearningItem&) const = default;
};
using PLearningItem = TLearningItem*;
using TLearningItemArray = std::vector<TLearningItem>;

// Codes stored in Statistics.Method and Statistics.QueryType.
enum class LearningMethod { Classic = 1, Patience = 2 };
enum class QueryType { Keyboard = 1, QuickCheck = 2 };

// The learner's choices for the next phase (the dashboard's two lists).
struct LearningChoices {
  LearningMethod method = LearningMethod::Classic;
  QueryType queryType = QueryType::Keyboard;
};

// Learning type codes 1..16 (Statistics.Type).
inline constexpr int kFirstLearningType = 1;
inline constexpr int kLastLearningType = 16;
inline constexpr int kLearningTypeAllBoxesOneLesson = 7;
inline constexpr int kLearningTypePepperSelection = 13;
inline constexpr int kLearningTypeAllBoxesSelection = 14;
inline constexpr int kLearningTypeRandom = 15;
inline constexpr int kLearningTypeWizard = 16;

// Types 1..7 work on the one lesson in the top row of the dashboard's selection.
bool learning_isOneLessonType(int type);
// The translated text of a type; "" for an unknown code.
QString learning_typeText(int type);
// Index of the type's picture in the learning icon list; -1 for an unknown code.
int learning_typeIcon(int type);

QString learning_methodText(LearningMethod method);
QString learning_queryTypeText(QueryType queryType);

// Statistics.Direction for a "LastDirection" text: 1, 2, 3 or -1.
int learning_directionCode(const QString& direction);
