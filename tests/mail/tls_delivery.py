#!/usr/bin/python3
"""The score e-mail against real SMTP servers (aiosmtpd) on 127.0.0.1, over TLS and with logins.

    tls_delivery.py SEND_SCORE_TOOL

A certificate authority and server certificates are made with `openssl` in a scratch folder;
SSL_CERT_FILE (or SSL_CERT_DIR) points the game's mail code at that authority. The servers run
in this process: STARTTLS with a required login (CRAM-MD5, PLAIN, LOGIN), implicit TLS on a second
port, a certificate naming another host, no STARTTLS at all, international addresses. Each case
runs send_score_tool (DeliverScore, as the game's worker) and checks the line it reports; each
delivered message is parsed with the email package (policy.default): no defects, the subject
decoding to exactly the game's text, every line at most 998 octets.

Exit code 0 when every case holds, 1 otherwise, 77 when aiosmtpd or openssl is missing.
"""

import asyncio
import email
import email.policy
import hmac
import logging
import os
import secrets
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
import warnings

try:
    from aiosmtpd.smtp import SMTP, AuthResult, MISSING, auth_mechanism
except ImportError:
    print("aiosmtpd is missing: skipped")
    sys.exit(77)

# The refused handshakes are meant; aiosmtpd's tracebacks of them would only hide the results.
logging.getLogger("mail.log").setLevel(logging.CRITICAL)
warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")

USER = "jo"
PASSWORD = "pa55-w0rd"
COLLECTOR = "scores@kerbwhack.example.org"
SUBJECT_TAG = "yqx7937384-"


def run(command, **kwargs):
    subprocess.run(command, check=True, capture_output=True, **kwargs)


class Authority:
    """A test certificate authority and the server certificates it signs."""

    def __init__(self, folder):
        self.folder = folder
        self.cert = os.path.join(folder, "ca.pem")
        self.key = os.path.join(folder, "ca.key")
        run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", self.key, "-out", self.cert, "-days", "2",
             "-subj", "/CN=Kerbwhack Test Authority",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign"])

    def server_certificate(self, name, alt_names):
        key = os.path.join(self.folder, name + ".key")
        request = os.path.join(self.folder, name + ".csr")
        cert = os.path.join(self.folder, name + ".pem")
        extensions = os.path.join(self.folder, name + ".ext")
        with open(extensions, "w") as f:
            f.write("subjectAltName=" + alt_names + "\n")
            f.write("extendedKeyUsage=serverAuth\n")
        run(["openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", key, "-out", request, "-subj", "/CN=" + name])
        run(["openssl", "x509", "-req", "-in", request, "-CA", self.cert, "-CAkey", self.key,
             "-CAcreateserial", "-out", cert, "-days", "2", "-extfile", extensions])
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        return context


class Handler:
    """Keeps what each server received."""

    def __init__(self):
        self.messages = []
        self.logins = []  # (mechanism, success)

    async def handle_DATA(self, server, session, envelope):
        self.messages.append({
            "mail_from": envelope.mail_from,
            "mail_options": list(envelope.mail_options),
            "rcpt": list(envelope.rcpt_tos),
            "raw": envelope.original_content,
            "authenticated": bool(session.authenticated),
            "tls": session.ssl is not None,
        })
        return "250 2.0.0 Ok: queued"


def authenticator_for(handler):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == USER.encode() and auth_data.password == PASSWORD.encode()
        handler.logins.append((mechanism, ok))
        # Not "handled": the server itself answers 235 or 535.
        return AuthResult(success=ok, handled=False)
    return authenticate


class TestServer(SMTP):
    """aiosmtpd with CRAM-MD5 besides its own PLAIN and LOGIN."""

    handler_for_cram = None

    @auth_mechanism("CRAM-MD5")
    async def auth_CRAM_MD5(self, _, args):
        challenge = ("<%s@test.kerbwhack.example>" % secrets.token_hex(8)).encode()
        answer = await self.challenge_auth(challenge)
        if answer is MISSING:
            return AuthResult(success=False, handled=True)
        user, _, digest = answer.decode("ascii", "replace").partition(" ")
        expected = hmac.new(PASSWORD.encode(), challenge, "md5").hexdigest()
        ok = user == USER and hmac.compare_digest(digest, expected)
        self.event_handler.logins.append(("CRAM-MD5", ok))
        return AuthResult(success=ok, handled=False)


class Servers:
    """An asyncio loop on its own thread holding every test server."""

    def __init__(self):
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()

    def start(self, handler, implicit_tls=None, **options):
        options.setdefault("hostname", "test.kerbwhack.example")
        options.setdefault("authenticator", authenticator_for(handler))
        options.setdefault("decode_data", False)

        def factory():
            return TestServer(handler, **options)

        async def create():
            return await self.loop.create_server(factory, "127.0.0.1", 0, ssl=implicit_tls)

        server = asyncio.run_coroutine_threadsafe(create(), self.loop).result(20)
        return server.sockets[0].getsockname()[1]

    def stop(self):
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(10)


class Check:
    def __init__(self):
        self.failures = []

    def expect(self, condition, text):
        if not condition:
            self.failures.append(text)
            print("FAIL: " + text)


def check_message(check, name, message, address, score_name, score):
    """The delivered message as a strict reader sees it."""
    raw = message["raw"]
    for number, line in enumerate(raw.split(b"\r\n")):
        check.expect(len(line) <= 998, "%s: line %d has %d octets" % (name, number, len(line)))
    international = "SMTPUTF8" in message["mail_options"]
    if international:
        # RFC 6532: the header is UTF-8, read as text.
        parsed = email.message_from_string(raw.decode("utf-8"), policy=email.policy.default)
    else:
        check.expect(raw.isascii(), "%s: 8-bit header without SMTPUTF8" % name)
        parsed = email.message_from_bytes(raw, policy=email.policy.default)
    defects = list(parsed.defects)
    for field in parsed.keys():
        defects += list(getattr(parsed[field], "defects", ()))
    if international:
        # The email package knows only RFC 5322 and flags the UTF-8 local part RFC 6532 allows.
        defects = [d for d in defects if type(d).__name__ != "NonASCIILocalPartDefect"]
    check.expect(not defects, "%s: defects %r" % (name, defects))
    check.expect(parsed.keys()[:6] == ["From", "To", "Subject", "Date", "MIME-Version", "X-mailer"],
                 "%s: fields %r" % (name, parsed.keys()))
    check.expect("Message-ID" in parsed, "%s: no Message-ID" % name)
    subject = str(parsed["Subject"])
    expected = SUBJECT_TAG + score_name + score + "-" + address
    check.expect(subject == expected, "%s: subject %r, not %r" % (name, subject, expected))
    sender = parsed["From"].addresses
    check.expect(len(sender) == 1 and sender[0].addr_spec == address
                 and sender[0].display_name == "Kerbwhack",
                 "%s: From %r" % (name, str(parsed["From"])))
    check.expect(message["mail_from"] == address, "%s: MAIL FROM %r" % (name, message["mail_from"]))
    check.expect(message["rcpt"] == [COLLECTOR], "%s: RCPT %r" % (name, message["rcpt"]))


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if shutil.which("openssl") is None:
        print("openssl is missing: skipped")
        return 77
    tool = os.path.abspath(argv[1])
    scratch = tempfile.mkdtemp(prefix="kw-mail-tls-")
    servers = Servers()
    check = Check()
    try:
        authority = Authority(scratch)
        good = authority.server_certificate("localhost", "DNS:localhost,IP:127.0.0.1")
        wrong_host = authority.server_certificate("other", "DNS:other.example.org")
        hashed = os.path.join(scratch, "hashed")
        os.mkdir(hashed)
        shutil.copy(authority.cert, hashed)
        run(["openssl", "rehash", hashed])
        empty_dir = os.path.join(scratch, "no-authorities")
        os.mkdir(empty_dir)
        config_home = os.path.join(scratch, "config")
        os.makedirs(os.path.join(config_home, "kerbwhack"))
        settings_file = os.path.join(config_home, "kerbwhack", "kerbwhack.conf")

        def server(implicit=False, context=good, **options):
            handler = Handler()
            if implicit:
                options.setdefault("auth_require_tls", False)
                port = servers.start(handler, implicit_tls=context, **options)
            else:
                if context is not None:
                    options.setdefault("tls_context", context)
                    options.setdefault("require_starttls", True)
                port = servers.start(handler, **options)
            return handler, port

        def send(port, address="jo.player@mail.example.com", name="KESTREL  STUDIO",
                 score="10000", login=True, host="127.0.0.1", trust="file", settings=None,
                 lang="C.UTF-8", port_text=None):
            env = {k: v for k, v in os.environ.items()
                   if not k.startswith(("KERBWHACK_", "SSL_CERT_", "LC_", "LANG"))}
            env.update({"HOME": scratch, "XDG_CONFIG_HOME": config_home, "LANG": lang})
            if trust == "file":
                env["SSL_CERT_FILE"] = authority.cert
                env["SSL_CERT_DIR"] = empty_dir
            elif trust == "dir":
                env["SSL_CERT_FILE"] = os.path.join(scratch, "no-such-file.pem")
                env["SSL_CERT_DIR"] = hashed
            else:
                env["SSL_CERT_FILE"] = os.path.join(scratch, "no-such-file.pem")
                env["SSL_CERT_DIR"] = empty_dir
            if login:
                env["KERBWHACK_SMTP_USER"] = USER
                env["KERBWHACK_SMTP_PASSWORD"] = login if isinstance(login, str) else PASSWORD
            if os.path.exists(settings_file):
                os.remove(settings_file)
            if settings is not None:
                text, mode = settings
                with open(settings_file, "w") as f:
                    f.write(text)
                os.chmod(settings_file, mode)
            target = "%s:%s" % (host, port_text if port_text else port)
            done = subprocess.run([tool, target, address, name, score], env=env,
                                  capture_output=True, text=True, timeout=60)
            return done.stdout.strip(), done.stderr

        def case(name, result, expected, handler=None, delivered=0, logins=None):
            line, stderr = result
            print("%-48s %s" % (name, line))
            check.expect(line == expected, "%s: %r, not %r (stderr %r)" % (name, line, expected,
                                                                         stderr))
            check.expect(PASSWORD not in stderr and PASSWORD not in line,
                         "%s: the password shows" % name)
            if handler is not None:
                check.expect(len(handler.messages) == delivered,
                             "%s: %d messages delivered" % (name, len(handler.messages)))
                if logins is not None:
                    check.expect(handler.logins == logins,
                                 "%s: logins %r, not %r" % (name, handler.logins, logins))

        # STARTTLS, then a login with the best method the server offers.
        for offered, exclude in (("CRAM-MD5", []), ("PLAIN", ["CRAM-MD5"]),
                                 ("LOGIN", ["CRAM-MD5", "PLAIN"])):
            handler, port = server(auth_required=True, auth_exclude_mechanism=exclude)
            case("STARTTLS and login by " + offered, send(port), "delivered", handler, 1,
                 [(offered, True)])
            if handler.messages:
                message = handler.messages[0]
                check.expect(message["authenticated"] and message["tls"],
                             "login by %s: not over TLS" % offered)
                check_message(check, offered, message, "jo.player@mail.example.com",
                              "KESTREL  STUDIO", "10000")

        # The authority found through SSL_CERT_DIR; the host checked by name.
        handler, port = server(auth_required=True)
        case("authority from SSL_CERT_DIR", send(port, trust="dir"), "delivered", handler, 1)
        handler, port = server(auth_required=True)
        case("server named localhost", send(port, host="localhost"), "delivered", handler, 1)

        # The longest address: 64 + 1 + 189 octets, a subject of many encoded words.
        address = "a" * 64 + "@" + "b" * 60 + "." + "c" * 60 + "." + "d" * 63 + ".org"
        assert len(address) == 254
        handler, port = server(auth_required=True)
        case("address of 254 octets", send(port, address=address), "delivered", handler, 1)
        if handler.messages:
            check_message(check, "254 octets", handler.messages[0], address, "KESTREL  STUDIO",
                          "10000")
        handler, port = server(auth_required=True)
        case("address of 255 octets", send(port, address="x" + address),
             "failed: the address is too long: at most 254 characters", handler, 0)

        # Implicit TLS on its own port (the settings ask for it; 465 would too).
        handler, port = server(implicit=True, auth_required=True)
        case("implicit TLS", send(port, settings=("[mail]\ntls = implicit\n", 0o600)),
             "delivered", handler, 1, [("CRAM-MD5", True)])
        if handler.messages:
            check_message(check, "implicit TLS", handler.messages[0],
                          "jo.player@mail.example.com", "KESTREL  STUDIO", "10000")

        # Certificates that must not be trusted, and no plain-text fallback afterwards.
        handler, port = server(context=wrong_host, auth_required=True)
        case("certificate names another host", send(port),
             "failed: the server's certificate is not trusted", handler, 0, [])
        handler, port = server(auth_required=True)
        case("authority unknown", send(port, trust="none"),
             "failed: the server's certificate is not trusted", handler, 0, [])
        handler, port = server(implicit=True, context=wrong_host, auth_required=True)
        case("implicit TLS, another host's certificate",
             send(port, settings=("[mail]\ntls = implicit\n", 0o600)),
             "failed: the server's certificate is not trusted", handler, 0, [])

        # Logins that cannot or must not happen.
        handler, port = server(context=None, auth_require_tls=True)
        case("no STARTTLS while a login is configured", send(port),
             "failed: a login needs TLS, and this server offers none", handler, 0, [])
        handler, port = server(auth_required=True)
        case("wrong password", send(port, login="not-the-password"),
             "failed: the server refused the login: 535 5.7.8 Authentication credentials invalid",
             handler, 0, [("CRAM-MD5", False)])
        handler, port = server(auth_required=True)
        case("login required, none configured", send(port, login=False),
             "failed: this server needs a login", handler, 0, [])
        handler, port = server(auth_required=True)
        readable = ("[mail]\nuser = %s\npassword = %s\n" % (USER, PASSWORD), 0o644)
        case("password in a file others can read", send(port, login=False, settings=readable),
             "failed: the password in the settings file is ignored: others can read the file",
             handler, 0, [])
        handler, port = server(auth_required=True)
        private = (readable[0], 0o600)
        case("password in a private file", send(port, login=False, settings=private),
             "delivered", handler, 1, [("CRAM-MD5", True)])

        # A server without TLS and without logins still takes the score in plain text.
        handler, port = server(context=None)
        case("plain server, no login", send(port, login=False), "delivered", handler, 1)
        if handler.messages:
            check.expect(not handler.messages[0]["tls"], "plain server: TLS seen")

        # A Czech player: the screen's code page (1250) reaches the mail; the address as UTF-8
        # only to a server that takes international addresses.
        czech_address = "ko\u010dka@example.cz"
        handler, port = server(auth_required=True, enable_SMTPUTF8=True)
        case("cs-CZ name and address, SMTPUTF8",
             send(port, address=czech_address, name="Ko\u010dka", lang="cs_CZ.UTF-8"),
             "delivered", handler, 1)
        if handler.messages:
            message = handler.messages[0]
            check.expect("SMTPUTF8" in message["mail_options"],
                         "cs-CZ: options %r" % message["mail_options"])
            check_message(check, "cs-CZ", message, czech_address, "Ko\u010dka", "10000")
        handler, port = server(auth_required=True)
        case("cs-CZ address, no SMTPUTF8",
             send(port, address=czech_address, name="Ko\u010dka", lang="cs_CZ.UTF-8"),
             "failed: this address needs a server that accepts international addresses",
             handler, 0)
        handler, port = server(auth_required=True)
        case("cs-CZ name, ASCII address",
             send(port, address="kocka@example.cz", name="Ko\u010dka \u0158", lang="cs_CZ.UTF-8"),
             "delivered", handler, 1)
        if handler.messages:
            check_message(check, "cs-CZ name", handler.messages[0], "kocka@example.cz",
                          "Ko\u010dka \u0158", "10000")
    finally:
        servers.stop()
        shutil.rmtree(scratch, ignore_errors=True)
    if check.failures:
        print("%d check(s) failed" % len(check.failures))
        return 1
    print("all cases hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
