-- Demo vocabulary file: English -> German, four lessons.
-- Built with: sqlite3 demo.vok5 < demo.sql
-- Learning dates and statistics are relative to the day the file is built.
BEGIN;
CREATE TABLE Lessons (LessonsID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);
CREATE TABLE Settings (SettingsID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Value TEXT);
CREATE TABLE Vocabulary (VocabularyID INTEGER PRIMARY KEY AUTOINCREMENT, LessonsID INTEGER, Language1 TEXT, Language2 TEXT, Synonyms1 TEXT, Synonyms2 TEXT, Pronunciation1 TEXT, Pronunciation2 TEXT, Comment TEXT, ImageFilename TEXT, PronunciationFilename1 TEXT, PronunciationFilename2 TEXT, Box12 INTEGER, Box21 INTEGER, LastLearned12 TEXT, LastLearned21 TEXT, Counter12 INTEGER, Counter21 INTEGER);
CREATE TABLE Statistics (StatisticsID INTEGER PRIMARY KEY AUTOINCREMENT, LessonsID INTEGER, Datetime TEXT, Duration INTEGER, NumberTotal INTEGER, NumberCorrect INTEGER, NumberWrong INTEGER, NumberAccepted INTEGER, Method INTEGER, Type INTEGER, QueryType INTEGER, Direction INTEGER);

INSERT INTO Settings (Name, Value) VALUES
  ('Title', 'Everyday German'),
  ('Author', 'Wortholm demo'),
  ('Comment', 'Words for the kitchen, the house, travelling and the weather.'),
  ('DescriptionLanguage1', 'English'),
  ('DescriptionLanguage2', 'German'),
  ('Separator', ';'),
  ('ISO639Language1', 'en'),
  ('ISO639Language2', 'de'),
  ('Version', '1'),
  ('LastDirection', '1');

-- Language icons, 20 x 12 pixels as six hex digits per pixel, row by row:
-- a red cross on white for English, three stripes for German.
WITH RECURSIVE Pixels(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM Pixels WHERE i < 239)
INSERT INTO Settings (Name, Value)
SELECT 'IconLanguage1', group_concat(CASE WHEN i % 20 BETWEEN 8 AND 11 OR i / 20 BETWEEN 4 AND 7
                                          THEN 'C8102E' ELSE 'FFFFFF' END, '')
FROM (SELECT i FROM Pixels ORDER BY i);
WITH RECURSIVE Pixels(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM Pixels WHERE i < 239)
INSERT INTO Settings (Name, Value)
SELECT 'IconLanguage2', group_concat(CASE WHEN i / 20 < 4 THEN '000000' WHEN i / 20 < 8 THEN 'DD0000'
                                          ELSE 'FFCE00' END, '')
FROM (SELECT i FROM Pixels ORDER BY i);

INSERT INTO Lessons (LessonsID, Name) VALUES
  (1, 'Food and drink'), (2, 'House and home'), (3, 'Travelling'), (4, 'Weather and seasons');

-- Items: lesson, English, German, English synonyms, German synonyms, comment.
CREATE TEMP TABLE Words (LessonsID INTEGER, L1 TEXT, L2 TEXT, S1 TEXT, S2 TEXT, C TEXT);
INSERT INTO Words VALUES
  (1, 'bread', 'das Brot', '', '', ''),
  (1, 'butter', 'die Butter', '', '', ''),
  (1, 'cheese', 'der Käse', '', '', ''),
  (1, 'apple', 'der Apfel', '', '', 'plural: die Äpfel'),
  (1, 'pear', 'die Birne', '', '', ''),
  (1, 'milk', 'die Milch', '', '', ''),
  (1, 'water', 'das Wasser', '', '', ''),
  (1, 'coffee', 'der Kaffee', '', '', ''),
  (1, 'tea', 'der Tee', '', '', ''),
  (1, 'egg', 'das Ei', '', '', 'plural: die Eier'),
  (1, 'sugar', 'der Zucker', '', '', ''),
  (1, 'salt', 'das Salz', '', '', ''),
  (1, 'soup', 'die Suppe', '', '', ''),
  (1, 'potato', 'die Kartoffel', '', 'der Erdapfel', 'Erdapfel is used in Austria'),
  (1, 'to eat', 'essen', '', '', 'irregular: isst, aß, gegessen'),
  (1, 'to drink', 'trinken', '', '', 'trank, getrunken'),
  (1, 'hungry', 'hungrig', '', '', ''),
  (1, 'breakfast', 'das Frühstück', '', '', '[X] check the article'),
  (2, 'house', 'das Haus', '', '', ''),
  (2, 'flat', 'die Wohnung', 'apartment', '', ''),
  (2, 'kitchen', 'die Küche', '', '', ''),
  (2, 'bedroom', 'das Schlafzimmer', '', '', ''),
  (2, 'bathroom', 'das Badezimmer', '', 'das Bad', ''),
  (2, 'window', 'das Fenster', '', '', ''),
  (2, 'door', 'die Tür', '', '', ''),
  (2, 'table', 'der Tisch', '', '', ''),
  (2, 'chair', 'der Stuhl', '', '', ''),
  (2, 'bed', 'das Bett', '', '', ''),
  (2, 'key', 'der Schlüssel', '', '', ''),
  (2, 'garden', 'der Garten', '', '', ''),
  (2, 'stairs', 'die Treppe', '', '', ''),
  (2, 'roof', 'das Dach', '', '', ''),
  (2, 'wall', 'die Wand', '', 'die Mauer', 'Mauer: an outside wall'),
  (2, 'floor', 'der Boden', '', 'der Fußboden', ''),
  (2, 'to live', 'wohnen', '', '', ''),
  (3, 'train', 'der Zug', '', '', ''),
  (3, 'station', 'der Bahnhof', '', '', ''),
  (3, 'ticket', 'die Fahrkarte', '', 'das Ticket', ''),
  (3, 'platform', 'der Bahnsteig', '', 'das Gleis', ''),
  (3, 'suitcase', 'der Koffer', '', '', ''),
  (3, 'passport', 'der Reisepass', '', 'der Pass', ''),
  (3, 'airport', 'der Flughafen', '', '', ''),
  (3, 'plane', 'das Flugzeug', 'aeroplane', '', ''),
  (3, 'street', 'die Straße', 'road', '', ''),
  (3, 'map', 'die Landkarte', '', 'die Karte', ''),
  (3, 'hotel', 'das Hotel', '', '', ''),
  (3, 'left', 'links', '', '', ''),
  (3, 'right', 'rechts', '', '', ''),
  (3, 'straight on', 'geradeaus', '', '', ''),
  (3, 'to travel', 'reisen', '', '', ''),
  (3, 'holiday', 'der Urlaub', 'vacation', 'die Ferien', 'Ferien: school holidays'),
  (3, 'departure', 'die Abfahrt', '', '', '[x] by train; by plane: der Abflug'),
  (4, 'weather', 'das Wetter', '', '', ''),
  (4, 'sun', 'die Sonne', '', '', ''),
  (4, 'rain', 'der Regen', '', '', ''),
  (4, 'snow', 'der Schnee', '', '', ''),
  (4, 'wind', 'der Wind', '', '', ''),
  (4, 'cloud', 'die Wolke', '', '', ''),
  (4, 'warm', 'warm', '', '', ''),
  (4, 'cold', 'kalt', '', '', ''),
  (4, 'spring', 'der Frühling', '', 'das Frühjahr', ''),
  (4, 'summer', 'der Sommer', '', '', ''),
  (4, 'autumn', 'der Herbst', 'fall', '', ''),
  (4, 'winter', 'der Winter', '', '', ''),
  (4, 'storm', 'der Sturm', '', 'das Unwetter', ''),
  (4, 'it is raining', 'es regnet', '', '', '');

INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, Pronunciation2,
  Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, LastLearned12,
  LastLearned21, Counter12, Counter21)
SELECT LessonsID, L1, L2, S1, S2, '', '', C, '', '', '', 5, 5, '', '', 0, 0 FROM Words ORDER BY rowid;

-- Learning state, 1 -> 2: every fifth item never learned, the others spread
-- over the five boxes with last-learned dates up to 30 days back, so some are
-- due and some are not.
UPDATE Vocabulary SET
  Box12 = 1 + (VocabularyID * 3 + VocabularyID / 5) % 5,
  LastLearned12 = datetime('now', 'localtime', '-' || ((VocabularyID * 7) % 31) || ' days',
                           '-' || ((VocabularyID * 13) % 600) || ' minutes'),
  Counter12 = 1 + VocabularyID % 6
WHERE VocabularyID % 5 <> 0;

-- 2 -> 1: the first two lessons have been learned in this direction too.
UPDATE Vocabulary SET
  Box21 = 1 + (VocabularyID * 2) % 5,
  LastLearned21 = datetime('now', 'localtime', '-' || ((VocabularyID * 11) % 40) || ' days'),
  Counter21 = 1 + VocabularyID % 4
WHERE LessonsID IN (1, 2) AND VocabularyID % 3 <> 0;

-- One or two learning phases on most of the last 63 days.
WITH RECURSIVE Days(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM Days WHERE n < 62)
INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, NumberAccepted,
  Method, Type, QueryType, Direction)
SELECT CASE WHEN n % 3 = 0 THEN -1 ELSE 1 + n % 4 END,
       datetime('now', 'localtime', '-' || n || ' days', '-' || (1 + n % 5) || ' hours',
                '-' || ((n * 17) % 60) || ' minutes'),
       120 + (n * 47) % 900,
       10 + n % 12,
       CASE WHEN n % 4 = 3 THEN -1 ELSE 6 + n % 7 END,
       CASE WHEN n % 4 = 3 THEN -1 ELSE 2 + n % 3 END,
       CASE WHEN n % 4 = 3 THEN -1 ELSE n % 2 END,
       CASE WHEN n % 4 = 3 THEN 2 ELSE 1 END,
       CASE WHEN n % 3 = 0 THEN 8 + (n / 3) % 9 ELSE 1 + n % 7 END,  -- lesson-selection types carry no lesson
       1 + n % 2,
       CASE WHEN n % 5 = 4 THEN 2 ELSE 1 END
FROM Days WHERE n % 7 NOT IN (2, 5);

WITH RECURSIVE Days(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM Days WHERE n < 62)
INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, NumberAccepted,
  Method, Type, QueryType, Direction)
SELECT -1,
       datetime('now', 'localtime', '-' || n || ' days', '-7 hours', '-' || (n % 50) || ' minutes'),
       300 + (n * 31) % 600, 30, 22, 8, 0, 1, 11, 1, 1
FROM Days WHERE n % 3 = 0;
COMMIT;
