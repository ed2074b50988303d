#pragma once

#include <QByteArrayView>

// The fields of one protocol buffer message, read by their wire format alone
// (no schema): the few messages of other programs' files we look into are
// read field by field. Malformed bytes end the reading with failed() set.
class WireReader final {
 public:
  explicit WireReader(QByteArrayView bytes) : m_bytes(bytes) {}

  // Moves to the next field; false at the end or on malformed bytes.
  bool next() {
    if (m_at >= m_bytes.size()) return false;
    quint64 key = 0;
    if (!varint(&key)) return fail();
    field = key >> 3;
    type = static_cast<int>(key & 7);
    switch (type) {
      case 0:
        return varint(&value) || fail();
      case 1:
        return skip(8);
      case 5:
        return skip(4);
      case 2: {
        quint64 length = 0;
        if (!varint(&length) || length > static_cast<quint64>(m_bytes.size() - m_at)) return fail();
        bytes = m_bytes.sliced(m_at, static_cast<qsizetype>(length));
        m_at += static_cast<qsizetype>(length);
        return true;
      }
      default:
        return fail();
    }
  }
  bool failed() const { return m_failed; }

  quint64 field = 0;
  int type = 0;
  quint64 value = 0;      // of a varint
  QByteArrayView bytes;  // of a length-delimited field

 private:
  bool varint(quint64* out) {
    quint64 result = 0;
    for (int shift = 0; shift < 64 && m_at < m_bytes.size(); shift += 7) {
      const auto byte = static_cast<quint8>(m_bytes.at(m_at++));
      result |= static_cast<quint64>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) {
        *out = result;
        return true;
      }
    }
    return false;
  }
  bool skip(qsizetype count) {
    if (m_bytes.size() - m_at < count) return fail();
    m_at += count;
    return true;
  }
  bool fail() {
    m_failed = true;
    m_at = m_bytes.size();
    return false;
  }

  QByteArrayView m_bytes;
  qsizetype m_at = 0;
  bool m_failed = false;
};
