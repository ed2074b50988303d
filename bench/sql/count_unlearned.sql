select count(*) as Anzahl from Vocabulary where LastLearned12 = "";
