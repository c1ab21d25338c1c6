#!/usr/bin/python3
"""The shipped hi-score table data/score.dat: the maker's name and a best of 2000, CR LF line
ends. A good run of all six levels scores about 7,400, so a new player can reach the name entry."""

import kwart


def build():
    with open(kwart.data("score.dat"), "wb") as f:
        f.write(b"KESTREL  STUDIO\r\n2000\r\n")


if __name__ == "__main__":
    build()
