#!/usr/bin/env python3
"""Writes the version resources that resource compilers will not produce
(a translation table shorter than one entry, a root without a fixed part) as
resource scripts of raw 16-bit words. Run it in this folder; the output is
committed."""
import struct


def pad(data):
    return data + b'\0' * ((4 - len(data) % 4) % 4)


def node(key, value, wtype, children=b''):
    """One block: wLength, wValueLength, wType, key, value, children."""
    head = pad(struct.pack('<HHH', 0, 0, 0) + (key + '\0').encode('utf-16-le'))
    body = head + value
    if children:
        body = pad(body) + children
    value_length = len(value) // 2 if wtype == 1 and value else len(value)
    return pad(struct.pack('<HHH', len(body), value_length, wtype) + body[6:])


def string(key, text):
    return node(key, (text + '\0').encode('utf-16-le'), 1)


def fixed(ms, ls):
    return struct.pack('<13I', 0xFEEF04BD, 0x00010000, ms, ls, ms, ls, 0x3F, 0, 0x40004, 2, 0, 0, 0)


def root(fixed_part, table, strings, translation):
    string_table = node(table, b'', 1, b''.join(string(k, v) for k, v in strings))
    string_info = node('StringFileInfo', b'', 1, string_table)
    var_info = node('VarFileInfo', b'', 1, node('Translation', translation, 0))
    return node('VS_VERSION_INFO', fixed_part, 0, string_info + var_info)


def write(name, blob, comment):
    words = struct.unpack('<%dH' % (len(blob) // 2), blob)
    lines = ['// ' + c for c in comment] + ['// Written by make-raw-verinfo.py.', '1 16', 'BEGIN']
    for i in range(0, len(words), 8):
        lines.append('    ' + ', '.join('0x%04X' % w for w in words[i:i + 8]) + (',' if i + 8 < len(words) else ''))
    lines.append('END')
    with open(name, 'w') as f:
        f.write('\n'.join(lines) + '\n')


write('VerInfoShortTranslation.rc',
      root(fixed(0x00010002, 0x00030004), '040904E4', [('ProductName', 'Short table')], struct.pack('<H', 0x04E4)),
      ['A version resource whose translation table is a single 16-bit value',
       '(code page 1252, 0x04E4). File version 1.2.3.4; one string table',
       '040904E4 with ProductName "Short table".'])
write('VerInfoNoFixedPart.rc',
      root(b'', '040904B0', [('ProductName', 'No fixed part')], struct.pack('<HH', 0x0409, 1200)),
      ['A version resource whose root carries no fixed part (value length 0);',
       'the string table 040904B0 has ProductName "No fixed part" and the',
       'translation table is 0x0409, 1200.'])
