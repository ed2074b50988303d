/*
 * Maps learning type codes, methods, query types and directions to their display texts, icon
 * indices and stored codes. Type texts and icons come from one table indexed by the code minus
 * kFirstLearningType, so its rows must stay in code order with one row per code from 1 to 16.
 */
#include "learning/learning_types.h"

#include "resources/resource_strings.h"

namespace {

struct TypeInfo {
  QString (*text)();
  int icon;
};

// Row n-1 belongs to type n. Texts are stored as functions and fetched only when asked for. Icon
// order differs from code order, for example type 6 uses icon 8 and type 7 uses icon 7.
const TypeInfo kTypes[] = {
    {rs::rslearningtype1lb1, 2},     {rs::rslearningtype1lb2, 3},   {rs::rslearningtype1lb3, 4},
    {rs::rslearningtype1lb4, 5},     {rs::rslearningtype1lb5, 6},   {rs::rslearningtype1lb45, 8},
    {rs::rslearningtype1lb12345, 7}, {rs::rslearningtypelsb1, 2},   {rs::rslearningtypelsb2, 3},
    {rs::rslearningtypelsb3, 4},     {rs::rslearningtypelsb4, 5},   {rs::rslearningtypelsb5, 6},
    {rs::rslearningtypelsb45, 8},    {rs::rslearningtypelsb12345, 7}, {rs::rslearningtypeatrandom, 9},
    {rs::rslearningtypewizard, 10},
};

const TypeInfo* typeInfo(int type) {
  // Codes outside 1..16 give null, which the callers turn into "" or -1.
  if (type < kFirstLearningType || type > kLastLearningType) return nullptr;
  return &kTypes[type - kFirstLearningType];
}

}  // namespace

bool learning_isOneLessonType(int type) { return type >= 1 && type <= 7; }

QString learning_typeText(int type) {
  const TypeInfo* info = typeInfo(type);
  return info ? info->text() : QString();
}

int learning_typeIcon(int type) {
  const TypeInfo* info = typeInfo(type);
  return info ? info->icon : -1;
}

QString learning_methodText(LearningMethod method) {
  // Any method other than Patience gets the classic text.
  return method == LearningMethod::Patience ? rs::rsmisclearningmethodpatience() : rs::rsmisclearningmethodclassic();
}

QString learning_queryTypeText(QueryType queryType) {
  return queryType == QueryType::QuickCheck ? rs::rsmiscquerytypequickcheck() : rs::rsmiscquerytypekeyboard();
}

int learning_directionCode(const QString& direction) {
  if (direction == QLatin1String("1")) return 1;
  if (direction == QLatin1String("2")) return 2;
  if (direction == QLatin1String("3")) return 3;
  // Any other text, including "", gives -1.
  return -1;
}
