SELECT Value FROM Settings WHERE name='LastDirection';
SELECT COUNT(Vocabulary.LessonsID) AS "Anzahl", "Name", Lessons.LessonsID AS "LID" FROM Lessons LEFT JOIN Vocabulary ON Lessons.LessonsID = Vocabulary.LessonsID GROUP BY Lessons.LessonsID ORDER BY "Name" ASC;
select Lessons.Name AS n, count(*) AS c, sum(duration) as s, max(datetime) as m, round((strftime("%s","now","localtime")-strftime("%s",datetime))/86400.0) as diff from Statistics, Lessons where Direction=1 and Statistics.LessonsID = Lessons.LessonsID group by Statistics.LessonsID;
select Lessons.Name as l, Box12 as b, count(*) as c from Lessons, Vocabulary where Lessons.LessonsID = Vocabulary.LessonsID group by Lessons.LessonsID, Box12;
select count(*) as c, Lessons.Name as n from Vocabulary, Lessons where Vocabulary.LessonsID = Lessons.LessonsID and Vocabulary.LastLearned12 = "" group by Vocabulary.LessonsID, Lessons.Name;
@SETTINGS@
select * from Statistics limit 1;
select * from Vocabulary limit 1;
SELECT LessonsID FROM Lessons WHERE Name='@NAME@';
select VocabularyID, Box12 as b, LastLearned12 as l, Counter12 as c, coalesce(round((strftime("%s","now","localtime")-strftime("%s",LastLearned12))/86400.0), "") as daysdiff from Vocabulary where LessonsID=@LESSON@ order by daysdiff asc, b asc, VocabularyID asc;
select *, ltrim(strftime("%m", Datetime),"0") as Month, strftime("%Y", Datetime) as Year, ltrim(strftime("%d", Datetime),"0") as Day from Statistics WHERE LessonsID=@LESSON@ AND DIRECTION=1 ORDER BY Datetime DESC;
select Sum(Duration) as "Summe" from Statistics Where Datetime >= datetime("now","-1 day","localtime") and Direction = '1';
select Sum(Duration) as "Summe" from Statistics Where Datetime >= datetime("now","-3 days","localtime") and Direction = '1';
@IN_QUEUE@
select count(*) as Anzahl from Vocabulary where LastLearned12 = "";
select count(*) as "Anzahl" from Vocabulary, Lessons where Vocabulary.LessonsID = Lessons.LessonsID;
select sum(Duration) as SumDuration, strftime("%Y-%m-%d", Datetime) as YMD, ltrim(strftime("%m", Datetime),"0") as Month, ltrim(strftime("%d", Datetime),"0") as Day, strftime("%Y", Datetime) as Year FROM Statistics group by YMD;
