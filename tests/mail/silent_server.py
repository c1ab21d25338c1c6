"""A TCP listener on 127.0.0.1 that accepts connections and never says a word: the SMTP server
that hangs, for the tests of a score e-mail that must not stop the window."""

import socket
import threading


class SilentServer:
    """Listens on a free port (`port`) and holds every connection open until close()."""

    def __init__(self):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]
        self.held = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                conn, _ = self.listener.accept()
            except OSError:
                return
            self.held.append(conn)

    def close(self):
        self.listener.close()
        for conn in self.held:
            conn.close()
