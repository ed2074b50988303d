#pragma once

// Resource strings of the Anki package reader: X(identifier, "English text").
#define WH_RS_ANKI(X) \
  X(rsankiformat, "Anki package") \
  X(rsankifilemissing, "The Anki package %s does not exist.") \
  X(rsankifileunreadable, "The Anki package %s cannot be read.") \
  X(rsankinotazip, "%s is not an Anki package: it is no zip archive.") \
  X(rsankidamaged, "The Anki package %s is damaged (%s).") \
  X(rsankinocollection, "The Anki package %s holds no collection of notes.") \
  X(rsankitoolarge, "The Anki package %s would unpack to more than %s MB; it is not read.") \
  X(rsankisizemismatch, \
    "The Anki package %s holds an entry that unpacks to more bytes than it declares; it is not read.") \
  X(rsankinospace, "There is not enough free space in %s to unpack the Anki package (%s MB needed).") \
  X(rsankiunpackfailed, "The Anki package could not be unpacked into %s: %s") \
  X(rsankicollectionunreadable, "The collection in the Anki package %s cannot be read: %s") \
  X(rsankicollectionunknown, \
    "The collection in the Anki package %s is of a form that cannot be read: it names no note types.") \
  X(rsankideckid, "Deck %s") \
  X(rsankiskippedcloze, "Cloze notes (note type \"%s\"): %s") \
  X(rsankiskippedocclusion, "Image occlusion notes (note type \"%s\"): %s") \
  X(rsankiskippedotherkind, "Notes of the note type \"%s\", which is not a basic one: %s") \
  X(rsankiskippedunknowntype, "Notes whose note type is missing from the package: %s") \
  X(rsankiskippedempty, "Notes without text or media in their first two fields: %s") \
  X(rsankiskippedfieldtoolong, "Notes with a field longer than 1 MB: %s") \
  X(rsankiskippedmediamissing, "Media files named by notes but not in the package: %s") \
  X(rsankiskippedmediaextra, \
    "Further sounds or images of notes, beyond the one image and one sound per language an item takes: %s") \
  X(rsankiskippedmediadamaged, "Media files that could not be unpacked: %s") \
  X(rsankiskippedmedialist, "Media files of notes, since the package's list of media cannot be read: %s")
