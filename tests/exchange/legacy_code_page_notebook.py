#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An independent writer and reader of notebooks in a legacy code page: every
text that the format keeps in its ANSI code page (titles, the password) is
encoded here in the code page given (cp1252, cp932, ...), not in UTF-8.

  legacy_code_page_notebook.py write OUT   < {"codePage", "password", "articles": [{"title", "text"}]}
  legacy_code_page_notebook.py read  PATH  < {"codePage", "password"}
      prints {"titles": [...], "texts": [...]} (texts: the bodies' RTF)

The fixed key strings and the default password come from the configuration
file that QUILLSAFE_CONFIG names. Passwords come on standard input only.
"""
import base64
import configparser
import hashlib
import json
import os
import sys
import xml.etree.ElementTree as ElementTree

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

KEY_NAMES = ["FileKeyString", "PasswordCheckTag", "ArticleTag", "TitleTag", "BodyTag", "LastNotebookTag"]


def configuration():
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(os.environ["QUILLSAFE_CONFIG"], encoding="utf-8")
    keys = parser["keys"]
    return [keys[name] for name in KEY_NAMES], keys["DefaultPassword"]


class Notebook:
    def __init__(self, code_page):
        self.fixed, self.default_password = configuration()
        self.code_page = code_page

    def digest(self, text):
        # SHA-512 in Base64, a line feed after 72 characters and at the end.
        encoded = base64.b64encode(hashlib.sha512(text.encode(self.code_page)).digest()).decode("ascii")
        return encoded[:72] + "\n" + encoded[72:] + "\n"

    def cipher(self, password):
        password = password or self.default_password
        f1, f2, f3, f4, f5, f6 = self.fixed

        def mixture(r):
            return f1 + r + f2 + r + f3 + r + f4 + r + f5 + r + f6 + f1

        key_text = self.digest(mixture(password + f1))[-32:]
        iv_text = self.digest(mixture(f1 + password))[:32]
        key = key_text.encode(self.code_page)[:32].ljust(32, b"\0")
        iv = iv_text.encode(self.code_page)[:16].ljust(16, b"\0")
        return Cipher(algorithms.AES(key), modes.CBC(iv))

    def encrypt(self, plain, password):
        padder = padding.PKCS7(128).padder()
        data = padder.update(plain) + padder.finalize()
        encryptor = self.cipher(password).encryptor()
        return (encryptor.update(data) + encryptor.finalize()).hex().upper()

    def decrypt(self, hex_text, password):
        decryptor = self.cipher(password).decryptor()
        data = decryptor.update(bytes.fromhex(hex_text)) + decryptor.finalize()
        unpadder = padding.PKCS7(128).unpadder()
        return (unpadder.update(data) + unpadder.finalize()).split(b"\0")[0]

    def write(self, path, password, articles):
        f1, f2, f3, f4, f5, _ = self.fixed
        xml = "<VOLRA_NOTEBOOK>\n"
        xml += "\n\t<%s>%s</%s>" % (f2, self.encrypt(f2.encode(self.code_page), password), f2)
        for article in articles:
            title = self.encrypt(article["title"].encode(self.code_page), password)
            body = self.encrypt(self.rtf(article["text"]).encode("ascii"), password)
            xml += "\n\t<%s>\n\t\t<%s>%s</%s>\n\t\t<%s>%s</%s>\n\t</%s>" % (f3, f4, title, f4, f5, body, f5, f3)
        xml += "</VOLRA_NOTEBOOK>"
        with open(path, "w", encoding="ascii") as out:
            out.write(self.encrypt(xml.encode(self.code_page), f1))

    def rtf(self, text):
        # As the Windows rich-edit control streams it out: 7-bit text, every
        # byte of a character outside ASCII as \'hh in the code page.
        number = {"cp1252": 1252, "cp932": 932}[self.code_page]
        out = "{\\rtf1\\ansi\\ansicpg%d\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 " % number
        for character in text:
            if character in "\\{}":
                out += "\\" + character
            elif ord(character) < 0x80:
                out += character
            else:
                out += "".join("\\'%02x" % byte for byte in character.encode(self.code_page))
        return out + "\\par\n}"

    def read(self, path, password):
        f1, f2, f3, f4, f5, _ = self.fixed
        with open(path, encoding="ascii") as source:
            xml = self.decrypt("".join(source.read().split()), f1).decode(self.code_page)
        root = ElementTree.fromstring(xml)
        check = root.find(f2)
        if check is not None and self.decrypt(check.text, password) != f2.encode(self.code_page):
            raise SystemExit("the password is refused")
        titles, texts = [], []
        for article in root.iter(f3):
            title = article.find(f4).text
            if title:
                titles.append(self.decrypt(title, password).decode(self.code_page))
                texts.append(self.decrypt(article.find(f5).text, password).decode("ascii"))
        return {"titles": titles, "texts": texts}


def main():
    command, path = sys.argv[1], sys.argv[2]
    request = json.load(sys.stdin)
    notebook = Notebook(request["codePage"])
    if command == "write":
        notebook.write(path, request["password"], request["articles"])
    else:
        json.dump(notebook.read(path, request["password"]), sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
