function expect_error (f, message, identifier)
  % Calls f and checks that it fails with exactly this message and, when
  % one is given, exactly this identifier.
  try
    f ();
  catch err
    if (! strcmp (err.message, message))
      error ('expected error "%s", got "%s"', message, err.message);
    end
    if (nargin > 2 && ! strcmp (err.identifier, identifier))
      error ('expected "%s" with the identifier "%s", got "%s"', message, identifier, err.identifier);
    end
    return;
  end
  error ('expected error "%s", but the call succeeded', message);
end
