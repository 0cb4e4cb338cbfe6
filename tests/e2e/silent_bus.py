#!/usr/bin/python3
"""A session bus that takes connections and never answers them, for the
tests: each connection is held open and nothing is read or written. With
--answer-first BUS_SOCKET, the first connection is passed through to a real
bus at BUS_SOCKET instead, so that a client's first look finds a working bus
and only later connections hang.

Usage: silent_bus.py SOCKET_PATH [--answer-first BUS_SOCKET]
"""
import os
import socket
import sys
import threading


def pass_through(a, b):
    try:
        while True:
            data = a.recv(65536)
            if not data:
                break
            b.sendall(data)
    except OSError:
        pass
    for s in (a, b):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def main():
    path = sys.argv[1]
    real = sys.argv[3] if sys.argv[2:3] == ["--answer-first"] else None
    try:
        os.unlink(path)
    except OSError:
        pass
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path + ".new")
    server.listen(64)
    os.replace(path + ".new", path)  # clients never find a socket not yet listening
    held = []
    while True:
        client, _ = server.accept()
        if real is not None:
            upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            upstream.connect(real)
            for a, b in ((client, upstream), (upstream, client)):
                threading.Thread(target=pass_through, args=(a, b), daemon=True).start()
            real = None
        held.append(client)


if __name__ == "__main__":
    main()
