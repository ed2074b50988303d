SELECT COUNT(*) AS "Anzahl" FROM Vocabulary, Lessons WHERE Vocabulary.LessonsID = Lessons.LessonsID;
SELECT COUNT(*) AS "Anzahl" FROM Vocabulary WHERE Comment LIKE "%[X]%";
SELECT Value FROM Settings WHERE name='DescriptionLanguage1';
SELECT Value FROM Settings WHERE name='DescriptionLanguage2';
SELECT Value FROM Settings WHERE name='IconLanguage1';
SELECT Value FROM Settings WHERE name='IconLanguage2';
@IN_QUEUE:12@
select count(*) as Anzahl from Vocabulary where LastLearned12 = "";
SELECT COUNT(*) AS "Anzahl" FROM Vocabulary, Lessons WHERE Vocabulary.LessonsID = Lessons.LessonsID;
@IN_QUEUE:21@
select count(*) as Anzahl from Vocabulary where LastLearned21 = "";
SELECT COUNT(*) AS "Anzahl" FROM Vocabulary, Lessons WHERE Vocabulary.LessonsID = Lessons.LessonsID;
select Sum(Duration) as "Summe" from Statistics Where Datetime >= datetime("now","-1 day","localtime") and Direction = '1';
select Sum(Duration) as "Summe" from Statistics Where Datetime >= datetime("now","-1 day","localtime") and Direction = '2';
select Sum(Duration) as "Summe" from Statistics Where Datetime >= datetime("now","-3 days","localtime") and Direction = '1';
select Sum(Duration) as "Summe" from Statistics Where Datetime >= datetime("now","-3 days","localtime") and Direction = '2';
