#!/usr/bin/python3
"""A real SMTP server (aiosmtpd) on 127.0.0.1 for the mail delivery tests.

It listens on a free port and writes that port to --port-file once it accepts connections.
Each message it receives is kept as raw bytes in --out and, parsed by the email package, as
"key<TAB>value" lines in --out + ".summary" (envelope sender and options, recipients, the
From, To, Subject, Date and Message-ID fields, the field names in order and the parser's
defects). The summary file appears only when the whole message has
been read, before the server accepts it.
"""
import argparse
import asyncio
import email
import email.policy
import os
import re
import signal

from aiosmtpd.smtp import SMTP


def write_atomically(path, data):
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


class Handler:
    def __init__(self, args):
        self.args = args

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.args.refuse_recipient:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 2.1.5 Ok"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        fields = [
            ("mail_from", envelope.mail_from),
            ("mail_options", " ".join(envelope.mail_options)),
        ]
        fields += [("rcpt", r) for r in envelope.rcpt_tos]
        for name in ("from", "to", "subject", "date", "mime-version", "x-mailer", "message-id"):
            value = message.get(name)
            fields.append((name, "" if value is None else str(value)))
        # A field folded right after its colon ("Subject:" CRLF " =?...?=") keeps the folding
        # blank in the email package's value; that blank is not part of the text.
        subject = dict(fields)["subject"]
        if re.search(rb"^Subject:[ \t]*\r?\n[ \t]", raw, re.IGNORECASE | re.MULTILINE):
            subject = subject[1:] if subject.startswith(" ") else subject
        fields.append(("subject_text", subject))
        fields.append(("header_count", str(len(message.keys()))))
        fields.append(("field_names", " ".join(message.keys())))
        defects = list(message.defects)
        for name in message.keys():
            defects += getattr(message[name], "defects", ())
        fields.append(("defects", " ".join(type(d).__name__ for d in defects)))
        fields.append(("body", message.get_payload()))
        summary = "".join("%s\t%s\n" % (k, v.replace("\n", "\\n")) for k, v in fields)
        write_atomically(self.args.out, raw)
        write_atomically(self.args.out + ".summary", summary.encode("utf-8"))
        return "250 2.0.0 Ok: queued"


class RefusingEhlo(SMTP):
    """A server that knows only HELO."""

    async def smtp_EHLO(self, hostname):
        await self.push("502 5.5.1 Error: command not implemented")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--no-size", action="store_true", help="do not offer SIZE")
    parser.add_argument("--refuse-ehlo", action="store_true")
    parser.add_argument("--refuse-recipient", action="append", default=[])
    args = parser.parse_args()

    handler = Handler(args)
    server_class = RefusingEhlo if args.refuse_ehlo else SMTP
    size_limit = None if args.no_size else 10240000

    def factory():
        return server_class(handler, data_size_limit=size_limit, decode_data=False,
                            hostname="test.kerbwhack.example")

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    port = server.sockets[0].getsockname()[1]
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    write_atomically(args.port_file, str(port).encode())
    try:
        loop.run_forever()
    finally:
        server.close()
        loop.run_until_complete(server.wait_closed())
        loop.close()


if __name__ == "__main__":
    main()
