INSERT INTO main.Lessons (Name) SELECT Name FROM @S@.Lessons;
INSERT INTO temp.map SELECT o.LessonsID, m.LessonsID FROM @S@.Lessons o JOIN main.Lessons m ON m.Name = o.Name;
INSERT INTO main.Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, Pronunciation2, Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, LastLearned12, LastLearned21, Counter12, Counter21)
  SELECT CASE WHEN v.LessonsID IS NULL OR v.LessonsID = -1 THEN v.LessonsID ELSE map.new END, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, Pronunciation2, Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, LastLearned12, LastLearned21, Counter12, Counter21
  FROM @S@.Vocabulary v LEFT JOIN temp.map ON map.old = v.LessonsID;
INSERT INTO main.Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, NumberAccepted, Method, Type, QueryType, Direction)
  SELECT CASE WHEN s.LessonsID IS NULL OR s.LessonsID = -1 THEN s.LessonsID ELSE map.new END, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, NumberAccepted, Method, Type, QueryType, Direction
  FROM @S@.Statistics s LEFT JOIN temp.map ON map.old = s.LessonsID;
