select VocabularyID, Name, Language1, Language2, Synonyms1, Synonyms2, Comment from Lessons, Vocabulary where Lessons.LessonsID = Vocabulary.LessonsID order by Lessons.Name asc, VocabularyID asc;
