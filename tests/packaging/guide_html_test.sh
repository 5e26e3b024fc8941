#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The guide as HTML holds what the Markdown holds: every generated table with
# the same cells, every screen capture character for character, a heading for
# every link of the table of contents, and nothing of the marker comments.
set -euo pipefail

: "${BUILD_DIR:?}" "${KORVANE_SOURCE_DIR:?}"
html="$BUILD_DIR/docs/anleitung.html"
[ -f "$html" ] || { echo "FAIL: $html was not made" >&2; exit 1; }

GUIDE="$KORVANE_SOURCE_DIR/docs/anleitung.md" HTML="$html" perl -CSD -Mutf8 -e '
use strict; use warnings;
sub slurp { open my $f, "<:encoding(UTF-8)", $_[0] or die "$_[0]: $!\n"; local $/; <$f> }
my $md = slurp($ENV{GUIDE});
my $html = slurp($ENV{HTML});
my $failures = 0;
sub fail { print STDERR "FAIL: @_\n"; $failures++ }
sub unescape { my $t = shift; $t =~ s/&lt;/</g; $t =~ s/&gt;/>/g; $t =~ s/&quot;/"/g; $t =~ s/&amp;/&/g; $t }

# The tables of the page as rows of cell texts, one string per table.
my @tables;
while ($html =~ m{<table>(.*?)</table>}gs) {
    my $table = $1;
    my @rows;
    while ($table =~ m{<tr>(.*?)</tr>}gs) {
        my @cells = map { my $c = $_; $c =~ s/<[^>]*>//g; unescape($c) } ($1 =~ m{<t[hd][^>]*>(.*?)</t[hd]>}gs);
        push @rows, join("\t", @cells);
    }
    push @tables, join("\n", @rows);
}
my %pre;
$pre{unescape($1)} = 1 while $html =~ m{<pre><code class="language-text">(.*?)</code></pre>}gs;

my ($generated, $screens) = (0, 0);
while ($md =~ m{<!-- erzeugt: ([a-z0-9-]+) -->\n(.*?)<!-- ende: \1 -->}gs) {
    my ($name, $block) = ($1, $2);
    $generated++;
    my @rows = grep { !/^\|[-|: ]+\|$/ } grep { /^\|/ } split /\n/, $block;
    my $want = join("\n", map { s/^\|\s*//; s/\s*\|$//; join("\t", split /\s*\|\s*/, $_, -1) } @rows);
    $want =~ s/\\([!-\/:-@\[-`{-~])/$1/g;
    fail("the generated table $name is not in the page") unless grep { $_ eq $want } @tables;
}
while ($md =~ m{<!-- bildschirm: ([a-z0-9-]+) -->\n```text\n(.*?)```\n<!-- ende: \1 -->}gs) {
    $screens++;
    fail("the screen $1 is not in the page as it is in the guide") unless $pre{$2};
}
fail("the guide has no generated table") unless $generated;
fail("the guide has no screen") unless $screens;
fail("a marker comment is left in the page") if $html =~ /<!--|erzeugt:|bildschirm:|ende:/;
my %ids = map { $_ => 1 } ($html =~ m{<h[1-6] id="([^"]+)"}g);
while ($html =~ m{href="#([^"]+)"}g) {
    my $target = $1;
    $target =~ s/%([0-9A-F]{2})/chr(hex $1)/ge;
    utf8::decode($target);
    fail("the link #$target leads to no heading") unless $ids{$target};
}
print "$generated tables and $screens screens in the page\n";
exit($failures ? 1 : 0);
'
echo PASS
