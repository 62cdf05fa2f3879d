#!/usr/bin/env python3
"""Checks that the client converts no table number bare.

A number of a downloaded table or constant is read through the checked readings of the records'
base layer (src/app/records/DataCenter/NumberReading.h): `Row::whole` and `Value::whole` for whole
numbers within a stated range, `Row::floating` and `Value::floating` for floats, `constInteger`
and `constFloat` for the constants. Each of them reads a value that is not whole, not finite or
past its range as absent and says so. A cast of the raw readings (`Row::integer`, `Row::num`,
`Value::integer`, `ConfigData::constNumber`) bypasses that: a cast of 4294967336 to int gives 40,
of NaN or 1e300 to float or int is undefined, of 3.7 to int gives 3.

The faults: a conversion whose operand reads `.integer(`, `->integer(`, `.num(` with a column,
or `constNumber(`. The conversions: `static_cast<T>(...)`, a C-style cast to an arithmetic type,
a functional cast (`int(...)`, `float(...)`, `std::int32_t(...)`, ...) and the rounding calls that
give a whole number (`std::lround`, `std::llround`, `std::lrint`, `std::llrint`). Comments are not
read. Every file of src/app is read, whatever its suffix (CMakeLists.txt, *.cmake and *.md aside),
the checked readers' own files excepted.

Usage: check-number-casts.py [REPOSITORY_ROOT]; exits 1 and lists the faults when there are any.
"""
import os
import re
import sys

CLIENT = 'src/app'
# The checked readers, which alone may convert a raw reading.
READERS = (
    'src/app/records/DataCenter/NumberReading.cpp',
    'src/app/records/DataCenter/NumberReading.h',
    'src/app/records/DataCenter/Table.cpp',
    'src/app/records/DataCenter/Table.h',
    'src/app/records/DataCenter/ConstInteger.cpp',
    'src/app/records/DataCenter/ConstInteger.h',
)
UNREAD_NAMES = ('CMakeLists.txt',)
UNREAD_SUFFIXES = ('.cmake', '.md')
# A raw reading: a row's or a value's integer, a row's number of a column (a protocol message's
# `num()` takes no column), a constant's number.
RAW_READING = re.compile(r'(?:\.|->)integer\s*\(|(?:\.|->)num\s*\(\s*[^)\s]|\bconstNumber\s*\(')
ARITHMETIC = (r'(?:(?:un)?signed\s+)?(?:long\s+long|long|short|char|int)(?:\s+int)?|unsigned|signed|float|double|bool'
              r'|(?:std::)?u?int(?:8|16|32|64)_t|(?:std::)?size_t|(?:std::)?ptrdiff_t')
STATIC_CAST = re.compile(r'\bstatic_cast\s*<')
C_CAST = re.compile(r'\(\s*(?:const\s+)?(?:' + ARITHMETIC + r')\s*\)\s*(?=[\w(:*&!~-])')
FUNCTIONAL_CAST = re.compile(r'(?<![\w:.>])(?:' + ARITHMETIC + r')\s*\(')
ROUNDING = re.compile(r'\b(?:std::)?ll?r(?:ound|int)\s*\(')


def sources(root):
    top = os.path.join(root, CLIENT)
    for folder, folders, names in os.walk(top):
        folders.sort()
        for name in sorted(names):
            if name in UNREAD_NAMES or name.endswith(UNREAD_SUFFIXES):
                continue
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def without_comments(text):
    """The text with every comment and the inside of every string and character literal blanked
    (line breaks kept, so lines keep their numbers; quotes kept, so a literal still reads as one)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + re.sub(r'[^\n]', ' ', text[i + 1:j]) + text[j:j + 1])
            i = j + 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def skip_literal(text, i):
    """The index past the literal starting at text[i] (a quote)."""
    quote, j = text[i], i + 1
    while j < len(text) and text[j] != quote:
        j += 2 if text[j] == '\\' else 1
    return j + 1


def closing(text, i, pairs={'(': ')', '<': '>', '[': ']'}):
    """The index of the bracket closing the one at text[i] (None when it never closes). Inside
    angle brackets only angle brackets and parentheses nest."""
    opener = text[i]
    closer = pairs[opener]
    depth, j = 0, i
    while j < len(text):
        c = text[j]
        if c in '"\'':
            j = skip_literal(text, j)
            continue
        if c == opener:
            depth += 1
        elif c == closer:
            depth -= 1
            if depth == 0:
                return j
        elif opener != '<' and c in '([' and c != opener:
            inner = closing(text, j)
            if inner is None:
                return None
            j = inner
        j += 1
    return None


def postfix_operand(text, i):
    """The end of the operand of a C-style cast starting at text[i]: unary signs, then names,
    member accesses, calls and subscripts."""
    j = i
    while j < len(text) and text[j] in ' \t\n!~-+*&':
        j += 1
    while j < len(text):
        m = re.match(r'\s*(?:::|->|\.)?\s*[A-Za-z_]\w*', text[j:])
        if m:
            j += m.end()
            continue
        m = re.match(r'\s*[(\[]', text[j:])
        if m:
            end = closing(text, j + m.end() - 1)
            if end is None:
                return len(text)
            j = end + 1
            continue
        m = re.match(r'\s*<', text[j:])
        if m and re.match(r'[\w:\s,*&]*>\s*\(', text[j + m.end():]):  # a template's arguments before its call
            j = text.index('>', j) + 1
            continue
        break
    return j


def conversions(text):
    """Each conversion of the text as (offset, operand)."""
    for m in STATIC_CAST.finditer(text):
        close = closing(text, m.end() - 1)
        if close is None:
            continue
        paren = re.match(r'\s*\(', text[close + 1:])
        if not paren:
            continue
        start = close + paren.end()
        end = closing(text, start)
        yield m.start(), text[start + 1:end if end is not None else len(text)]
    for pattern in (FUNCTIONAL_CAST, ROUNDING):
        for m in pattern.finditer(text):
            end = closing(text, m.end() - 1)
            yield m.start(), text[m.end():end if end is not None else len(text)]
    for m in C_CAST.finditer(text):
        yield m.start(), text[m.end():postfix_operand(text, m.end())]


def check(root):
    faults = []
    for path in sources(root):
        if path in READERS:
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            original = source.read()
        text = without_comments(original)
        found = set()
        for offset, operand in conversions(text):
            if not RAW_READING.search(operand) or offset in found:
                continue
            found.add(offset)
            line = text.count('\n', 0, offset) + 1
            shown = ' '.join(original[offset:].split('\n')[0].split())
            faults.append('bare cast: %s:%d: %s (read it through whole, floating, constInteger or constFloat)'
                          % (path, line, shown))
    return sorted(faults, key=lambda fault: (fault.split(':')[1], int(fault.split(':')[2])))


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print('number cast check: %d bare casts of table numbers' % len(faults))
        return 1
    print('number cast check: every table number is read through a checked reading')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
