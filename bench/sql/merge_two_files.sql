-- The rows the merge copies, with the same lesson ID translation, done by the
-- sqlite3 tool in one transaction: @A@ and @B@ are the two input files.
-- The merge checks every input first (lesson names, rows pointing at lessons
-- that do not exist) and normalises each value to its column's kind (CAST);
-- the tool does the same work.
ATTACH '@A@' AS a;
ATTACH '@B@' AS b;
SELECT LessonsID, Name FROM a.Lessons;
SELECT DISTINCT LessonsID FROM a.Vocabulary WHERE LessonsID IS NOT NULL AND LessonsID <> -1 AND LessonsID NOT IN (SELECT LessonsID FROM a.Lessons);
SELECT DISTINCT LessonsID FROM a.Statistics WHERE LessonsID IS NOT NULL AND LessonsID <> -1 AND LessonsID NOT IN (SELECT LessonsID FROM a.Lessons);
SELECT LessonsID, Name FROM b.Lessons;
SELECT DISTINCT LessonsID FROM b.Vocabulary WHERE LessonsID IS NOT NULL AND LessonsID <> -1 AND LessonsID NOT IN (SELECT LessonsID FROM b.Lessons);
SELECT DISTINCT LessonsID FROM b.Statistics WHERE LessonsID IS NOT NULL AND LessonsID <> -1 AND LessonsID NOT IN (SELECT LessonsID FROM b.Lessons);
BEGIN;
CREATE TABLE Lessons (LessonsID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);
CREATE TABLE Settings (SettingsID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Value TEXT);
CREATE TABLE Vocabulary (VocabularyID INTEGER PRIMARY KEY AUTOINCREMENT, LessonsID INTEGER, Language1 TEXT, Language2 TEXT, Synonyms1 TEXT, Synonyms2 TEXT, Pronunciation1 TEXT, Pronunciation2 TEXT, Comment TEXT, ImageFilename TEXT, PronunciationFilename1 TEXT, PronunciationFilename2 TEXT, Box12 INTEGER, Box21 INTEGER, LastLearned12 TEXT, LastLearned21 TEXT, Counter12 INTEGER, Counter21 INTEGER);
CREATE TABLE Statistics (StatisticsID INTEGER PRIMARY KEY AUTOINCREMENT, LessonsID INTEGER, Datetime TEXT, Duration INTEGER, NumberTotal INTEGER, NumberCorrect INTEGER, NumberWrong INTEGER, NumberAccepted INTEGER, Method INTEGER, Type INTEGER, QueryType INTEGER, Direction INTEGER);
CREATE TEMP TABLE map (old INTEGER PRIMARY KEY, new INTEGER);
INSERT INTO main.Settings (Name, Value) SELECT Name, Value FROM a.Settings;
@COPY:a@
DELETE FROM temp.map;
@COPY:b@
COMMIT;
